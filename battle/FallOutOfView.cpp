/*
 * Follows a dynamic body until its origin plus reach sinks below the camera's bottom edge, then
 * disables its colliders and body and integrates the fall by hand. The switch is one way: once
 * falling_ is set, Update takes only the free-fall branch, until the component disables itself
 * below kGoneHeight.
 */
#include "battle/FallOutOfView.h"

#include <limits>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

float ViewBottomAt(glm::vec3 at) {
  const engine::Camera* camera = engine::Camera::main();
  // Minus infinity makes Update's `>=` test hold, so without a camera the part stays in the
  // simulation.
  if (!camera) return -std::numeric_limits<float>::infinity();
  const engine::Transform* view = camera->transform();
  const float depth = glm::dot(at - view->position(), view->forward());
  if (depth <= camera->nearClipPlane()) return -std::numeric_limits<float>::infinity();
  return camera->ViewportToWorldPoint({0.5f, 0.0f, depth}).y;
}

void FallFreely(engine::Transform& t, glm::vec3& velocity, float dt) {
  const glm::vec3 g = engine::Physics::gravity();
  // The position needs the old velocity, so it moves first: from rest, with g = -10 and dt = 0.1,
  // it drops 0.05 and the velocity then becomes -1.
  t.SetPosition(t.position() + velocity * dt + 0.5f * g * dt * dt);
  velocity += g * dt;
}

void FallOutOfView::Update() {
  if (falling_) {
    FallFreely(*transform(), velocity_, engine::Time::deltaTime());
    if (transform()->position().y < kGoneHeight) SetEnabled(false);
    return;
  }
  engine::Rigidbody* rb = body.get();
  if (!rb || !rb->enabled() || rb->isKinematic()) return;
  const glm::vec3 v = rb->velocity();
  if (v.y >= 0.0f) return;
  const glm::vec3 at = transform()->position();
  if (at.y + reach >= ViewBottomAt(at)) return;
  // Out of sight and falling, with nothing left to meet: a free fall needs no solver.
  velocity_ = v;
  falling_ = true;
  for (engine::Collider* c : rb->GetComponentsInChildren<engine::Collider>(true))
    c->SetEnabled(false);
  rb->SetEnabled(false);
}
