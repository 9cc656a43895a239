#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis (`direction` 0 = X, 1 = Y, 2 = Z); `height` is the full
// length, caps included, and never less than the diameter.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  // Values outside 0..2 are ignored.
  void SetDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Bullet capsule for a radius and a full height along an axis, at a world scale.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis,
                                                   glm::vec3 scale);

}  // namespace engine
