/*
 * Ties a collision shape to the physics world: enabling adds it, disabling or destruction removes
 * it. Changes in between are only flagged or queued with the world. world_ starts null, so setters
 * also work before the collider is added.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Normally gone at OnDisable; this covers objects freed without one.
  if (world_) world_->Remove(this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  if (world_) world_->MarkTopologyDirty();
}

void Collider::SetCenter(glm::vec3 value) {
  if (center_ == value) return;
  center_ = value;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (state_) state_->shapeDirty = true;
  if (world_) world_->MarkTopologyDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_) {
    // Synced first, so the attached body reflects moves and topology changes made since the last
    // sync.
    world_->SyncTransforms();
    return state_ ? state_->attached : nullptr;
  }
  return nullptr;
}

void Collider::OnEnable() { Engine::Current().System<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

void Collider::OnTransformMoved() {
  if (world_) world_->QueueMoved(this);
}

}  // namespace engine
