#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/PhysicsBody.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 value) {
  if (size_ == value) return;
  size_ = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3 scale) const {
  glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
  // Bullet keeps a collision margin inside the box; a flat box still needs some thickness.
  half = glm::max(half, glm::vec3(1e-3f));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  shape->setMargin(std::min(0.04f, glm::min(half.x, glm::min(half.y, half.z)) * 0.5f));
  return shape;
}

}  // namespace engine
