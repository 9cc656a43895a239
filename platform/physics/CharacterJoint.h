#pragma once

#include "platform/physics/Joint.h"

namespace engine {

// A ragdoll joint: the point is held, the connected limb twists about `axis` between the two
// twist limits and swings up to swing1 about `swingAxis` and up to swing2 about the axis
// perpendicular to both. Limits in degrees.
class CharacterJoint : public Joint {
 public:
  glm::vec3 swingAxis() const { return swingAxis_; }
  void SetSwingAxis(glm::vec3 value);
  float lowTwistLimit() const { return lowTwistLimit_; }
  void SetLowTwistLimit(float degrees);
  float highTwistLimit() const { return highTwistLimit_; }
  void SetHighTwistLimit(float degrees);
  float swing1Limit() const { return swing1Limit_; }
  void SetSwing1Limit(float degrees);
  float swing2Limit() const { return swing2Limit_; }
  void SetSwing2Limit(float degrees);

 protected:
  glm::mat3 FrameBasis() const override;
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) const override;

 private:
  glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
  float lowTwistLimit_ = -20.0f;
  float highTwistLimit_ = 70.0f;
  float swing1Limit_ = 40.0f;
  float swing2Limit_ = 40.0f;
};

}  // namespace engine
