/*
 * Declares a joint that keeps its limits apart from the switch that applies them, so they can be
 * set beforehand and survive being turned off.
 */
#pragma once

#include "platform/physics/Joint.h"

namespace engine {

// Turning about `axis` only, optionally between two angles (degrees).
class HingeJoint : public Joint {
 public:
  // The default leaves no room to turn once limits are switched on.
  struct Limits {
    float min = 0.0f;
    float max = 0.0f;
  };

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool value);
  Limits limits() const { return limits_; }
  void SetLimits(Limits value);

 protected:
  glm::mat3 FrameBasis() const override;
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) const override;

 private:
  bool useLimits_ = false;
  Limits limits_;
};

}  // namespace engine
