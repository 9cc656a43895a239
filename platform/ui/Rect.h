#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Edges included, as a tap on a button's border still hits it.
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
  }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  // The common part (zero-sized when they do not overlap).
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::max(x0, std::min(xMax(), o.xMax())),
          y1 = std::max(y0, std::min(yMax(), o.yMax()));
    return MinMaxRect(x0, y0, x1, y1);
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
