#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
