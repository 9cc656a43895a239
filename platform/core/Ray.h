#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half line: origin and a unit direction (normalised on construction; a zero direction
// stays zero and hits nothing).
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(glm::vec3 o, glm::vec3 d) : origin(o), direction(Normalised(d)) {}

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

 private:
  static glm::vec3 Normalised(glm::vec3 d) {
    float len = glm::length(d);
    return len > 0.0f ? d / len : glm::vec3(0.0f);
  }
};

}  // namespace engine
