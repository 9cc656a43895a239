#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// A sprite is drawn by our own code from its name; the UI only needs the name, its native
// size in pixels (when known) and, for sliced images, the border (left, bottom, right, top).
struct Sprite {
  std::string name;
  glm::vec2 size{0.0f};
  glm::vec4 border{0.0f};

  Sprite() = default;
  Sprite(std::string n, glm::vec2 s = glm::vec2(0.0f), glm::vec4 b = glm::vec4(0.0f))
      : name(std::move(n)), size(s), border(b) {}
  bool hasSize() const { return size.x > 0.0f && size.y > 0.0f; }
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
