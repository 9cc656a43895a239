/*
 * Stores a joint's settings and marks it dirty when one is set, without touching the Bullet
 * constraint itself. Enabling hands the joint to the physics world, and disabling or destroying it
 * takes it out. Subclasses use BasisFromAxes to orient their frames.
 */
#include "platform/physics/Joint.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
  if (world_) world_->Remove(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  // The flag is compared too: once the connected body is destroyed the reference already reads
  // null, yet passing null must still clear the flag to tie the joint to the world.
  if (connectedBody_.get() == body && connectedBodyGiven_ == (body != nullptr)) return;
  connectedBody_ = body;
  connectedBodyGiven_ = body != nullptr;
  Changed();
}

void Joint::SetAnchor(glm::vec3 value) {
  anchor_ = value;
  Changed();
}

void Joint::SetConnectedAnchor(glm::vec3 value) {
  connectedAnchor_ = value;
  Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
  autoConfigureConnectedAnchor_ = value;
  Changed();
}

void Joint::SetAxis(glm::vec3 value) {
  axis_ = value;
  Changed();
}

void Joint::SetEnableCollision(bool value) {
  enableCollision_ = value;
  Changed();
}

void Joint::Changed() { dirty_ = true; }

glm::vec3 Joint::connectedAnchor() const {
  if (!autoConfigureConnectedAnchor_ || (state_ && state_->constraint)) return connectedAnchor_;
  glm::vec3 world = transform()->TransformPoint(anchor_);
  Rigidbody* other = connectedBody_.get();
  // Without a connected body the anchor is a world point, so it needs no conversion.
  return other ? other->transform()->InverseTransformPoint(world) : world;
}

void Joint::OnEnable() { Engine::Current().System<PhysicsWorld>().Add(this); }

void Joint::OnDisable() {
  if (world_) world_->Remove(this);
}

glm::mat3 Joint::BasisFromAxes(glm::vec3 primary, glm::vec3 secondary) {
  float len = glm::length(primary);
  // An axis too short to normalize falls back to X.
  glm::vec3 x = len > 1e-6f ? primary / len : glm::vec3(1, 0, 0);
  glm::vec3 z = secondary - x * glm::dot(x, secondary);
  // Happens when both axes are parallel: with (0,1,0) for each, the pick is (1,0,0) and z becomes
  // (0,0,-1).
  if (glm::length(z) < 1e-6f) {
    // Any perpendicular will do.
    glm::vec3 pick = std::abs(x.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    z = glm::cross(x, pick);
  }
  z = glm::normalize(z);
  glm::vec3 y = glm::cross(z, x);
  return glm::mat3(x, y, z);
}

}  // namespace engine
