#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// An oriented box: `size` is its full extent along the object's local axes.
class BoxCollider : public Collider {
 public:
  glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 value);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
