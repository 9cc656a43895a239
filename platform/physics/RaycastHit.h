#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

// One hit of a ray: the collider, the world point and surface normal, and the distance from
// the ray's origin.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace engine
