/*
 * Renders a FlatPicture to two targets, a sprite canvas and the screen painter. Both routes map
 * the picture's points into the target's space and then work in passes: ink round the non-detail
 * parts, their fills, and the details on top. List order decides overlap only within a pass.
 */
#include "content/shop/FlatParts.h"

#include "platform/render/Painter.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteCanvas.h"

using glm::vec2;

void PaintFlat(engine::SpriteCanvas& c, const FlatPicture& picture, vec2 at, float scale,
               float outline) {
  // Picture y points up and canvas y down, hence the minus: with `at` (64, 64) and scale 80, point
  // (0.4, 0.15) lands on (96, 52).
  auto map = [&](vec2 p) { return vec2(at.x + p.x * scale, at.y - p.y * scale); };
  auto shape = [&](const FlatPart& part) {
    switch (part.kind) {
      case FlatPart::Kind::Circle:
        return engine::SpriteShape::Circle(map(part.a), part.r * scale);
      case FlatPart::Kind::Capsule:
        // A part's r is half the width, while the segment takes the full width.
        return engine::SpriteShape::Segment(map(part.a), map(part.b), part.r * 2.0f * scale);
      case FlatPart::Kind::Polygon: {
        std::vector<vec2> pts;
        for (vec2 p : part.points) pts.push_back(map(p));
        return engine::SpriteShape::Polygon(std::move(pts));
      }
    }
    return engine::SpriteShape::Circle(map(part.a), part.r * scale);
  };
  std::vector<engine::SpriteCanvas::Part> body;
  for (const FlatPart& part : picture)
    if (!part.detail) body.push_back({shape(part), part.color});
  c.InkedGroup(body, outline);
  for (const FlatPart& part : picture)
    if (part.detail) c.Add(shape(part), part.color);
}

void DrawFlat(engine::Painter& p, const FlatPicture& picture, vec2 origin, vec2 up, float unit,
              float outline, const std::function<glm::vec4(glm::vec4)>& tone) {
  // With up (0, -1), upright on a y-down screen, this gives (1, 0).
  const vec2 right(-up.y, up.x);
  auto map = [&](vec2 q) { return origin + right * (q.x * unit) + up * (q.y * unit); };
  auto fill = [&](const FlatPart& part, float grow, glm::vec4 color) {
    switch (part.kind) {
      case FlatPart::Kind::Circle:
        p.FillCircle(map(part.a), part.r * unit + grow, color);
        return;
      case FlatPart::Kind::Capsule:
        p.FillCapsule(map(part.a), map(part.b), part.r * unit + grow, color);
        return;
      case FlatPart::Kind::Polygon: {
        std::vector<vec2> pts;
        for (vec2 q : part.points) pts.push_back(map(q));
        // A polygon has no radius to grow, so its ink is a closed stroke of twice the width; the
        // fill pass later covers the inner half.
        if (grow > 0.0f)
          p.StrokePolyline(pts, grow * 2.0f, color, true);
        else
          p.FillPolygon(pts, color);
        return;
      }
    }
  };
  const glm::vec4 ink = tone(engine::palette::kInk);
  // All ink goes down before any fill, so touching parts share one outline with no line between
  // them.
  if (outline > 0.0f)
    for (const FlatPart& part : picture)
      if (!part.detail) fill(part, outline, ink);
  for (const FlatPart& part : picture)
    if (!part.detail) fill(part, 0.0f, tone(part.color));
  for (const FlatPart& part : picture)
    if (part.detail) fill(part, 0.0f, tone(part.color));
}
