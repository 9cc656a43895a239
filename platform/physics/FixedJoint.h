#pragma once

#include "platform/physics/Joint.h"

namespace engine {

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
 protected:
  glm::mat3 FrameBasis() const override { return glm::mat3(1.0f); }
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

}  // namespace engine
