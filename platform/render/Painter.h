#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DrawList.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Tessellates flat shapes into a DrawList, in logical pixels. Every filled edge gets a fringe
// one output pixel wide that fades to transparent, so shapes are antialiased on any back end;
// a wider `feather` gives soft shadows and glows.
class Painter {
 public:
  // `aa`: logical pixels per output pixel (1 / the back end's scale).
  explicit Painter(DrawList& list, float aa = 1.0f) : list_(list), aa_(aa) {}

  DrawList& list() { return list_; }
  float aa() const { return aa_; }

  // While one lives, discs and capsules of one colour and a one-pixel edge go to the list
  // whole (DrawRound) when its back end takes them: a stick figure is a few dozen of them,
  // each a fan and a fringe strip of tens of triangles otherwise.
  class RoundShapes {
   public:
    explicit RoundShapes(Painter& p) : p_(p), was_(p.rounds_) { p.rounds_ = p.list_.acceptsRounds; }
    ~RoundShapes() { p_.rounds_ = was_; }
    RoundShapes(const RoundShapes&) = delete;
    RoundShapes& operator=(const RoundShapes&) = delete;

   private:
    Painter& p_;
    bool was_;
  };

  void FillConvex(std::span<const glm::vec2> points, glm::vec4 color, float feather = 0.0f);
  // One colour per point.
  void FillConvex(std::span<const glm::vec2> points, std::span<const glm::vec4> colors,
                  float feather = 0.0f);
  // Any simple polygon (convex or not), either winding.
  void FillPolygon(std::span<const glm::vec2> points, glm::vec4 color);

  void FillCircle(glm::vec2 center, float radius, glm::vec4 color, float feather = 0.0f);
  // A fill with no fringe (over its own outline).
  void FillCircleInner(glm::vec2 center, float radius, glm::vec4 color);
  void FillConvexInner(std::span<const glm::vec2> points, glm::vec4 color);
  void FillEllipse(glm::vec2 center, glm::vec2 radii, float angleRadians, glm::vec4 color,
                   float feather = 0.0f);
  void FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
  void FillRectGradient(glm::vec2 min, glm::vec2 max, glm::vec4 top, glm::vec4 bottom);
  void FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color,
                       float feather = 0.0f);
  void FillRoundedRectGradient(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 top,
                               glm::vec4 bottom);
  // A thick segment with round ends. Without `antialias` it gets no fringe: for fills laid
  // right over their own outline, whose fringe already smooths the silhouette.
  void FillCapsule(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color, bool antialias = true);
  void StrokePolyline(std::span<const glm::vec2> points, float width, glm::vec4 color,
                      bool closed = false);
  void StrokeCircle(glm::vec2 center, float radius, float width, glm::vec4 color);

  // Textured quads; corners in order top-left, top-right, bottom-right, bottom-left.
  void Textured(glm::vec2 min, glm::vec2 max, const TextureRef& texture, glm::vec4 tint,
                glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
  void ImageQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const TextureRef& texture,
                 glm::vec4 tint);
  // Nine-slice: `border` is the drawn border in pixels (left, bottom, right, top) and
  // `borderUv` the same border as texture fractions.
  void Sliced(glm::vec2 min, glm::vec2 max, const TextureRef& texture, glm::vec4 border,
              glm::vec4 borderUv, glm::vec4 tint);
  // The part of the image shown by a fill amount in [0, 1]. `origin` picks the side or corner
  // the fill starts from (the engine's numbering for each method).
  void Filled(glm::vec2 min, glm::vec2 max, const TextureRef& texture, glm::vec4 tint,
              FillMethod method, int origin, float amount, bool clockwise);

  void Text(TextItem item) { list_.AddText(std::move(item)); }

  // Segments for a circle of this radius (logical pixels) to stay within half an output pixel.
  int CircleSegments(float radius) const;

  static std::vector<glm::vec2> CirclePoints(glm::vec2 center, float radius, int segments);
  static std::vector<glm::vec2> EllipsePoints(glm::vec2 center, glm::vec2 radii, float angleRadians,
                                              int segments);
  std::vector<glm::vec2> RoundedRectPoints(glm::vec2 min, glm::vec2 max, float radius) const;
  std::vector<glm::vec2> CapsulePoints(glm::vec2 a, glm::vec2 b, float radius) const;
  // A closed polygon grown outwards by `distance` (mitred); for outlines behind fills.
  static std::vector<glm::vec2> Offset(std::span<const glm::vec2> points, float distance);
  // Convex hull, counter-clockwise on screen.
  static std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);

 private:
  void FillConvexImpl(std::span<const glm::vec2> points, const glm::vec4* colors, bool perPoint,
                      float fringe);
  void TexturedPolygon(std::span<const glm::vec2> points, glm::vec2 min, glm::vec2 max,
                       const TextureRef& texture, glm::vec4 tint);

  bool AddRound(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color, bool fringe);

  DrawList& list_;
  float aa_;
  bool rounds_ = false;
};

}  // namespace engine
