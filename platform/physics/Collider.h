#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

// A shape in the physics world. It follows its object's transform (scale included) and its
// object's layer decides what it meets. A solid collider moves with the nearest Rigidbody on
// its object or above it; without one it is static. A trigger only reports overlaps.
// Disabling, deactivating or destroying it takes it out of the world at once.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // Offset of the shape in the object's local space.
  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 value);

  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformMoved() override;

 protected:
  // The Bullet shape at the given world scale, centred on its own origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const = 0;
  // Subclasses call this when a shape parameter changes.
  void ShapeChanged();
  PhysicsWorld* world() const { return world_; }

 private:
  friend class PhysicsWorld;

  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
