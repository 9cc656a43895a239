/*
 * Builds a Bullet hinge from the joint's axis and optional limits, which the setters only store
 * and mark as changed.
 */
#include "platform/physics/HingeJoint.h"

#include <algorithm>

#include "platform/physics/PhysicsBody.h"

namespace engine {

void HingeJoint::SetUseLimits(bool value) {
  useLimits_ = value;
  Changed();
}

void HingeJoint::SetLimits(Limits value) {
  limits_ = value;
  Changed();
}

glm::mat3 HingeJoint::FrameBasis() const {
  // Bullet's hinge turns about the frame's Z.
  glm::mat3 b = BasisFromAxes(axis(), glm::vec3(0, 1, 0));
  // Shifting the columns cyclically puts the joint's axis, b[0], into Z and keeps the frame
  // right-handed; swapping just two would mirror it.
  return glm::mat3(b[1], b[2], b[0]);
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
  auto joint = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
  if (useLimits_) {
    // Limits may come in either order: 30 and -45 give -45 to 30.
    float lo = std::min(limits_.min, limits_.max);
    float hi = std::max(limits_.min, limits_.max);
    joint->setLimit(glm::radians(lo), glm::radians(hi));
  }
  return joint;
}

}  // namespace engine
