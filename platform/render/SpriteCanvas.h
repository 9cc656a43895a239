#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bitmap.h"

namespace engine {

// A shape of a sprite recipe, measured by its signed distance (negative inside).
struct SpriteShape {
  enum class Kind { Circle, Box, Polygon, Segment, Ring, Arc };
  Kind kind = Kind::Circle;
  glm::vec2 a{0.0f}, b{0.0f};  // centre / min / start; max / end
  float r = 0.0f;              // radius, corner radius, width
  float w = 0.0f;              // ring and arc width
  float a0 = 0.0f, a1 = 0.0f;  // arc angles, radians, screen orientation (y down)
  std::vector<glm::vec2> points;

  static SpriteShape Circle(glm::vec2 center, float radius);
  static SpriteShape Box(glm::vec2 min, glm::vec2 max, float cornerRadius = 0.0f);
  static SpriteShape Polygon(std::vector<glm::vec2> points);
  static SpriteShape Segment(glm::vec2 a, glm::vec2 b, float width);
  static SpriteShape Ring(glm::vec2 center, float radius, float width);
  static SpriteShape Arc(glm::vec2 center, float radius, float width, float from, float to);

  float Distance(glm::vec2 p) const;
  // Bounds of the area where the distance is below zero.
  void Bounds(glm::vec2& min, glm::vec2& max) const;
};

struct SpritePaint {
  glm::vec4 color{1.0f};
  glm::vec4 bottomColor{-1.0f};  // a vertical gradient over the shape when set (r >= 0)
  float grow = 0.0f;             // draws the shape this much larger (outlines)
  glm::vec2 offset{0.0f};        // moves it (drop shadows)
  float softness = 0.0f;         // edge blur in recipe units; 0: a crisp antialiased edge
  bool erase = false;            // cuts a hole instead of painting
};

// Paints a sprite from layered shapes, evaluated per pixel by distance so every edge is
// antialiased at any resolution. Recipes work in their own units (the sprite's native
// pixels); `scale` maps them to image pixels.
class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height, float scale);

  void Add(const SpriteShape& shape, const SpritePaint& paint);
  void Add(const SpriteShape& shape, glm::vec4 color) { Add(shape, SpritePaint{color}); }
  // A soft drop shadow, an ink outline of `outline` units, then the fill.
  void Inked(const SpriteShape& shape, glm::vec4 fill, float outline = 6.0f, bool shadow = true);
  // The same for parts that read as one silhouette: shadows, then outlines, then fills.
  struct Part {
    SpriteShape shape;
    glm::vec4 color;
    glm::vec4 bottomColor{-1.0f};
  };
  void InkedGroup(const std::vector<Part>& parts, float outline = 6.0f, bool shadow = true);

  Bitmap Rasterize() const;

  float scale() const { return scale_; }
  glm::vec4 ink = glm::vec4(0.169f, 0.141f, 0.251f, 1.0f);

 private:
  struct Layer {
    SpriteShape shape;
    SpritePaint paint;
  };
  int width_, height_;
  float scale_;
  std::vector<Layer> layers_;
};

}  // namespace engine
