/*
 * Builds a Bullet fixed constraint, which locks relative movement and rotation alike, so the
 * joint's axis plays no part in the frames.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/physics/PhysicsBody.h"

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace engine
