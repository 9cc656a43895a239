#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsBody.h"

namespace engine {

void CharacterJoint::SetSwingAxis(glm::vec3 value) {
  swingAxis_ = value;
  Changed();
}
void CharacterJoint::SetLowTwistLimit(float degrees) {
  lowTwistLimit_ = degrees;
  Changed();
}
void CharacterJoint::SetHighTwistLimit(float degrees) {
  highTwistLimit_ = degrees;
  Changed();
}
void CharacterJoint::SetSwing1Limit(float degrees) {
  swing1Limit_ = degrees;
  Changed();
}
void CharacterJoint::SetSwing2Limit(float degrees) {
  swing2Limit_ = degrees;
  Changed();
}

glm::mat3 CharacterJoint::FrameBasis() const { return BasisFromAxes(axis(), swingAxis_); }

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(
    btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB) const {
  auto joint = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
  // A zero span locks the cone solid and makes the solver jitter; keep a sliver.
  auto span = [](float degrees) {
    return glm::radians(std::clamp(std::abs(degrees), 1.0f, 177.0f));
  };
  float twist = std::max(std::abs(lowTwistLimit_), std::abs(highTwistLimit_));
  // Bullet's swing span 1 turns about the frame's Z (the swing axis), span 2 about its Y.
  joint->setLimit(span(swing1Limit_), span(swing2Limit_), span(twist));
  return joint;
}

}  // namespace engine
