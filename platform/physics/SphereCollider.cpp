/*
 * Builds Bullet sphere shapes from a radius and the object's scale, and calls ShapeChanged when
 * the radius really changes.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsBody.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
  if (radius_ == value) return;
  radius_ = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3 scale) const {
  glm::vec3 s = glm::abs(scale);
  float r = std::abs(radius_) * std::max({s.x, s.y, s.z});
  // The floor keeps a zero radius or scale from giving a zero-sized sphere.
  return std::make_unique<btSphereShape>(std::max(r, 1e-3f));
}

}  // namespace engine
