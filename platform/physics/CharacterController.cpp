/*
 * Moves an upright capsule by sweeping it through the physics world and sliding along what it
 * hits. Move works on a local position, writes the transform once at the end, then stores the
 * velocity and touch flags, and only then calls the receivers. SimpleMove adds gravity on top of
 * Move and reads the flags of the previous Move to decide whether falling starts again from zero.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

namespace {
// Limits the sweeps in one Move; any motion left after the fourth hit is dropped.
constexpr int kSlideIterations = 4;
}

void CharacterController::SetRadius(float value) {
  if (radius_ == value) return;
  radius_ = value;
  ShapeChanged();
}

void CharacterController::SetHeight(float value) {
  if (height_ == value) return;
  height_ = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(glm::vec3 scale) const {
  return MakeCapsuleShape(radius_, height_, 1, scale);
}

float CharacterController::ScaledRadius() const {
  glm::vec3 s = glm::abs(transform()->lossyScale());
  // Follows the radius rule of MakeCapsuleShape for the Y axis, so the swept capsule has the size
  // of the collider's shape. Change both together.
  return std::max(std::abs(radius_) * std::max(s.x, s.z), 1e-3f);
}

float CharacterController::ScaledHeight() const {
  return std::abs(height_) * std::abs(transform()->lossyScale().y);
}

CollisionFlags CharacterController::Move(glm::vec3 motion) {
  PhysicsWorld* w = world();
  Transform* t = transform();
  glm::vec3 start = t->position();
  float total = glm::length(motion);
  // Tiny, infinite or NaN motion leaves the transform alone and keeps the old flags, so a
  // controller standing still stays grounded.
  if (!w || !std::isfinite(total) || total < minMoveDistance_) {
    velocity_ = glm::vec3(0.0f);
    return collisionFlags_;
  }
  w->SyncTransforms();

  // Sweeps run from the capsule's centre, while pos tracks the object's origin. Move does not
  // rotate the object, so one offset serves all the sweeps.
  glm::vec3 offset = t->rotation() * (center() * t->lossyScale());
  float r = ScaledRadius();
  float h = std::max(ScaledHeight(), 2.0f * r);
  float skin = std::max(skinWidth_, 0.0f);
  // Comparing cosines avoids an acos per hit: at a 45 degree limit, a normal with y of at least
  // about 0.707 is ground, and one at or below -0.707 is a ceiling.
  float groundCos = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));

  CollisionFlags flags = CollisionFlags::None;
  std::vector<ControllerColliderHit> hits;
  glm::vec3 pos = start;
  glm::vec3 remaining = motion;
  for (int i = 0; i < kSlideIterations; ++i) {
    float dist = glm::length(remaining);
    if (dist < 1e-6f) break;
    glm::vec3 dir = remaining / dist;
    RaycastHit hit;
    glm::vec3 from = pos + offset;
    // Look one skin further so that the gap is kept, not closed.
    if (!w->SweepCapsule(this, r, h, from, from + dir * (dist + skin), hit)) {
      pos += remaining;
      break;
    }
    // A hit at 0.5 with a skin of 0.08 allows 0.42 of travel. A hit inside the skin allows 0, not
    // a step backwards.
    float travel = std::clamp(hit.distance - skin, 0.0f, dist);
    pos += dir * travel;
    if (hit.normal.y >= groundCos)
      flags = flags | CollisionFlags::Below;
    else if (hit.normal.y <= -groundCos)
      flags = flags | CollisionFlags::Above;
    else
      flags = flags | CollisionFlags::Sides;
    hits.push_back({this, hit.collider, hit.point, hit.normal, dir, travel});
    // Slide: what is left of the move, along the surface.
    remaining = dir * (dist - travel);
    // Removes the part along the normal: (1, -1, 0) left over on a flat floor becomes (1, 0, 0).
    remaining -= hit.normal * glm::dot(remaining, hit.normal);
  }
  t->SetPosition(pos);
  float dt = Time::deltaTime();
  velocity_ = dt > 0.0f ? (pos - start) / dt : glm::vec3(0.0f);
  collisionFlags_ = flags;

  // Told after the move, so that receivers see where the controller ended up.
  Ref<CharacterController> self = this;
  for (auto& hit : hits) {
    Ref<Collider> other = hit.collider;
    if (!self || !other) break;
    // Collected before any call, because a callback may add or remove components while the list is
    // being walked.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject()->components())
      if (dynamic_cast<ControllerColliderHitReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers)
      if (Component* c = r.get())
        dynamic_cast<ControllerColliderHitReceiver*>(c)->OnControllerColliderHit(hit);
  }
  return flags;
}

bool CharacterController::SimpleMove(glm::vec3 speed) {
  float dt = Time::deltaTime();
  float g = world() ? world()->gravity().y : -9.81f;
  if (isGrounded()) fallSpeed_ = 0.0f;
  // Gravity is added even when grounded. With g at -9.81 and a 0.02 s frame, the step is about
  // -0.004, which presses against the floor so that Move reports Below again.
  fallSpeed_ += g * dt;
  Move(glm::vec3(speed.x, 0.0f, speed.z) * dt + glm::vec3(0.0f, fallSpeed_ * dt, 0.0f));
  return isGrounded();
}

}  // namespace engine
