#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Painter;
class SpriteCanvas;
}  // namespace engine

// A flat picture made of a few inked shapes, in its own units (y up, origin at its anchor),
// drawn the same way as an icon and in the world: hats, pets, masks and the shop's icons.
struct FlatPart {
  enum class Kind { Circle, Capsule, Polygon };
  Kind kind = Kind::Circle;
  glm::vec2 a{0.0f}, b{0.0f};  // circle centre; capsule ends
  float r = 0.0f;              // circle radius; capsule half width
  std::vector<glm::vec2> points;
  glm::vec4 color{1.0f};
  bool detail = false;  // drawn over the outlined parts, with no outline of its own

  static FlatPart Circle(glm::vec2 c, float r, glm::vec4 color, bool detail = false) {
    return {Kind::Circle, c, c, r, {}, color, detail};
  }
  static FlatPart Capsule(glm::vec2 a, glm::vec2 b, float r, glm::vec4 color, bool detail = false) {
    return {Kind::Capsule, a, b, r, {}, color, detail};
  }
  static FlatPart Polygon(std::vector<glm::vec2> pts, glm::vec4 color, bool detail = false) {
    return {Kind::Polygon, {}, {}, 0.0f, std::move(pts), color, detail};
  }
};
using FlatPicture = std::vector<FlatPart>;

// Into a sprite: the picture's point `center` lands on the canvas point `at`, `scale` canvas
// units per picture unit.
void PaintFlat(engine::SpriteCanvas& canvas, const FlatPicture& picture, glm::vec2 at, float scale,
               float outline = 6.0f);
// On screen: the picture's origin at screen point `origin`, `unit` pixels per picture unit,
// its y axis along the screen direction `up`; colours pass through `tone`.
void DrawFlat(engine::Painter& painter, const FlatPicture& picture, glm::vec2 origin, glm::vec2 up,
              float unit, float outline, const std::function<glm::vec4(glm::vec4)>& tone);
