#include "util/LookAtCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Transform.h"

void LookAtCamera::Start() { mainCamera = engine::Camera::main(); }

void LookAtCamera::Update() {
  engine::Camera* camera = mainCamera.get();
  if (!camera) return;
  glm::vec3 forward = camera->transform()->forward();
  glm::vec3 up(0, 1, 0);
  // Looking straight up or down, the world's up gives no roll: take the camera's own.
  if (std::abs(glm::dot(forward, up)) > 0.999f) up = camera->transform()->up();
  // Our forward is +Z; quatLookAt looks down -Z.
  transform()->SetRotation(glm::quatLookAtRH(-forward, up));
}
