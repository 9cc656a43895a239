/*
 * Holds the capsule's dimensions and turns them into a Bullet shape. The setters call ShapeChanged
 * only when a value really changes, and MakeCapsuleShape does the scaling as a free function so
 * that other colliders can share it.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsBody.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
  if (radius_ == value) return;
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  if (height_ == value) return;
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2 || axis == direction_) return;
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(glm::vec3 scale) const {
  return MakeCapsuleShape(radius_, height_, direction_, scale);
}

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis,
                                                   glm::vec3 scale) {
  // Mirrored objects have negative scales, but a shape needs positive sizes.
  glm::vec3 s = glm::abs(scale);
  // The radius scales with the larger of the two axes across the capsule.
  float across = axis == 0   ? std::max(s.y, s.z)
                 : axis == 1 ? std::max(s.x, s.z)
                             : std::max(s.x, s.y);
  float r = std::max(std::abs(radius) * across, 1e-3f);
  float h = std::abs(height) * s[axis];
  // Bullet takes the length between the cap centres: radius 0.5 and height 2 give 1. A height
  // below the diameter gives 0, which is a sphere.
  float cylinder = std::max(h - 2.0f * r, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

}  // namespace engine
