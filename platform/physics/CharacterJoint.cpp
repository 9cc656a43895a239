/*
 * Stores a ragdoll joint's limits in degrees and builds a LimitedBallConstraint from them in
 * radians. Each setter calls Changed, even for an equal value, and the limits are put in order and
 * clamped only in CreateConstraint, so the getters return what was set.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/LimitedBallConstraint.h"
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
  // A zero span locks the joint solid and makes the solver jitter; keep a sliver.
  auto span = [](float degrees) {
    // The sign is dropped, so a swing limit of 40 or -40 gives the range -40 to 40 degrees.
    return glm::radians(std::clamp(std::abs(degrees), 1.0f, 177.0f));
  };
  // The twist limits may be set in either order: 70 and -20 still give -20 to 70.
  const float low = std::min(lowTwistLimit_, highTwistLimit_);
  const float high = std::max(lowTwistLimit_, highTwistLimit_);
  LimitedBallConstraint::Range twist{glm::radians(std::clamp(low, -177.0f, 176.0f)),
                                     glm::radians(std::clamp(high, -176.0f, 177.0f))};
  // Equal limits are opened by one degree, the smallest span: 30 and 30 become 30 to 31.
  if (twist.high - twist.low < span(0.0f)) twist.high = twist.low + span(0.0f);
  return std::make_unique<LimitedBallConstraint>(
      a, b, frameA, frameB, twist,
      LimitedBallConstraint::Range{-span(swing1Limit_), span(swing1Limit_)},
      LimitedBallConstraint::Range{-span(swing2Limit_), span(swing2Limit_)});
}

}  // namespace engine
