#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace engine {

struct UiVertex {
  glm::vec2 position;  // unit square of the drawn rectangle (0..1), or screen pixels once mapped
  glm::vec2 uv;        // 0..1 across the sprite or texture
  bool operator==(const UiVertex&) const = default;
};

// Triangle lists (three vertices a triangle) in the unit square, for drawing images.
namespace UiGeometry {

// The filled part of an image: a rectangle for horizontal and vertical fills, a fan around
// the corner, edge centre or centre for radial ones. Empty when nothing is filled.
std::vector<UiVertex> Filled(Image::FillMethod method, int origin, float amount, bool clockwise);
// Nine slices: `border` (left, bottom, right, top) in sprite pixels, `spriteSize` in pixels,
// `rectSize` in the rectangle's own units. Borders wider than the rectangle shrink to fit.
std::vector<UiVertex> Sliced(glm::vec4 border, glm::vec2 spriteSize, glm::vec2 rectSize,
                             bool fillCenter);
// The part of the rectangle a sprite of `spriteSize` covers keeping its aspect, placed by
// the pivot as the engine does.
Rect PreserveAspect(glm::vec2 spriteSize, glm::vec2 rectSize, glm::vec2 pivot);
std::vector<UiVertex> Quad(Rect unitRect, Rect uvRect = {0, 0, 1, 1});
// Area of a triangle list, for tests and hit tests.
float Area(const std::vector<UiVertex>& triangles);

}  // namespace UiGeometry

}  // namespace engine
