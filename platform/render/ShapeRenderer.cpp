/*
 * Paints simple solids and flat outlines as 2D shapes, projecting their points to the screen and
 * layering fills instead of using a depth buffer. Draw settles the colours, outline width and
 * centred matrix once, then hands them to the routine for the shape. The routines lay the ink
 * first and the body over it, so the ink shows only as a rim, and highlights or decals come last.
 * That paint order matters, since later fills cover earlier ones. A soft edge replaces the
 * outline, and where a routine supports it, the shape becomes one blurred silhouette.
 */
#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 Screen(const RenderView& v, const glm::mat4& m, glm::vec3 local) {
  return glm::vec2(v.WorldToScreen(glm::vec3(m * glm::vec4(local, 1.0f))));
}

// The last matrix element is 1 for an orthographic projection and 0 for a perspective one.
bool IsOrthographic(const RenderView& v) { return std::abs(v.projection[3][3] - 1.0f) < 1e-4f; }

// Lit from the upper left and front; the face looking at the viewer keeps the fill colour.
glm::vec4 Shade(glm::vec4 fill, glm::vec3 viewNormal) {
  const glm::vec3 light = glm::normalize(glm::vec3(-0.35f, 0.8f, 0.5f));
  // Subtracting light.z makes a normal of (0, 0, 1) give exactly k = 1. A face pointing straight
  // up gets about 1.12 and one pointing right about 0.66.
  float k = 1.0f + 0.4f * (glm::dot(viewNormal, light) - light.z);
  glm::vec4 c = fill * k;
  // The scaling also touched alpha, so it is put back; shading must not change opacity.
  c.a = fill.a;
  return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
}

// Leaves out the y column because that is the length axis of a capsule, whose thickness should not
// grow when it is stretched.
float MaxScaleXZ(const glm::mat4& m) {
  return std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
}

}  // namespace

glm::vec3 ShapeRenderer::SortPoint() const { return transform()->TransformPoint(center_); }

// Half the diagonal of `size_` covers the solids, and the points widen it for polygons and lines.
// The largest axis scale is applied to all of it, so uneven scaling stays inside the sphere.
// Outlines are in pixels and are not counted; the culling margin in OffScreen leaves room for
// them.
bool ShapeRenderer::WorldBounds(glm::vec3& center, float& radius) const {
  float extent = 0.5f * glm::length(size_);
  for (glm::vec2 p : points_) extent = std::max(extent, glm::length(p) + lineWidth_);
  glm::vec3 s = glm::abs(transform()->lossyScale());
  center = SortPoint();
  radius = extent * std::max({s.x, s.y, s.z});
  return true;
}

void ShapeRenderer::Draw(RenderContext& c) {
  glm::vec4 fill = drawColor();
  if (fill.a <= 0.0f) return;
  // The derived ink comes from a fill that is already dissolved, so only an explicit outline
  // colour goes through Dissolved here; doing both would fade it twice.
  glm::vec4 ink = outlineColor_ ? Dissolved(*outlineColor_) : color::Darker(fill, 0.45f);
  // A negative width means the context's default, and zero means no outline.
  float ow = softness_ > 0 ? 0.0f : (outlineWidth_ < 0 ? c.outlineWidth : outlineWidth_);
  glm::mat4 m = transform()->localToWorldMatrix();
  // Multiplying on the right puts `center_` in local units, so it turns and scales with the
  // object. Afterwards m[3] is the shape's centre in the world, which the sphere, capsule and line
  // routines rely on.
  m = m * glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                    glm::vec4(center_, 1));
  switch (shape_) {
    case ShapeKind::Box:
      DrawBox(c, m, fill, ink, ow);
      break;
    case ShapeKind::Sphere:
      DrawSphere(c, m, fill, ink, ow);
      break;
    case ShapeKind::Capsule:
      DrawCapsule(c, m, fill, ink, ow);
      break;
    case ShapeKind::Cylinder:
      DrawCylinder(c, m, fill, ink, ow);
      break;
    case ShapeKind::RoundedRect: {
      glm::vec2 h(size_.x * 0.5f, size_.y * 0.5f);
      // Limited to half the shorter side so corners cannot overlap: a 4 by 2 rectangle with radius
      // 3 gets radius 1 and becomes a pill.
      float r = std::clamp(cornerRadius_, 0.0f, std::min(h.x, h.y));
      std::vector<glm::vec2> pts;
      int quarter = 6;
      const glm::vec2 centers[4] = {
          {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
      // Corner k sweeps a quarter turn starting at k * 90 degrees, 7 points each, 28 in all.
      // `centers` must keep this counterclockwise order or the outline would cross itself.
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= quarter; ++i) {
          float a = k * kPi / 2 + (kPi / 2) * i / quarter;
          pts.push_back(centers[k] + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
      DrawFlat(c, pts, true, m, fill, ink, ow);
      break;
    }
    case ShapeKind::Circle: {
      std::vector<glm::vec2> pts(32);
      for (int i = 0; i < 32; ++i) {
        float a = 2 * kPi * i / 32;
        // `size_.x` is the diameter; the y size plays no part.
        pts[i] = glm::vec2(std::cos(a), std::sin(a)) * size_.x * 0.5f;
      }
      DrawFlat(c, pts, true, m, fill, ink, ow);
      break;
    }
    case ShapeKind::Polygon:
      // Passed as not convex because the points may form any outline, which takes DrawFlat down
      // its general fill path.
      DrawFlat(c, points_, false, m, fill, ink, ow);
      break;
    case ShapeKind::Line:
      DrawLine(c, m, fill, ink, ow);
      break;
  }
}

void ShapeRenderer::DrawBox(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink,
                            float ow) {
  const RenderView& v = c.view;
  Painter& p = c.painter;
  glm::vec3 h = size_ * 0.5f;
  glm::vec2 s[8];
  glm::vec3 viewPos[8];
  for (int i = 0; i < 8; ++i) {
    // The index bits pick the sides: bit 0 is +x, bit 1 is +y, bit 2 is +z, so corner 5 is (+x,
    // -y, +z). The face table below depends on this numbering.
    glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    glm::vec3 world = glm::vec3(m * glm::vec4(local, 1.0f));
    s[i] = glm::vec2(v.WorldToScreen(world));
    viewPos[i] = glm::vec3(v.view * glm::vec4(world, 1.0f));
  }
  if (softness_ > 0) {
    auto hull = Painter::ConvexHull(std::vector<glm::vec2>(s, s + 8));
    p.FillConvex(hull, fill, softness_);
    return;
  }
  if (ow > 0) {
    // The silhouette of a projected box is the hull of its eight corners. Grown by `ow` and
    // painted first, it leaves an even rim once the faces cover its middle.
    auto hull = Painter::ConvexHull(std::vector<glm::vec2>(s, s + 8));
    auto grown = Painter::Offset(hull, ow);
    p.FillConvex(grown, ink);
  }
  // Faces as corner quads (wound consistently) with their local normals.
  struct Face {
    int a, b, c, d;
    glm::vec3 n;
  };
  const Face faces[6] = {{0, 1, 3, 2, {0, 0, -1}}, {4, 6, 7, 5, {0, 0, 1}},
                         {0, 4, 5, 1, {0, -1, 0}}, {2, 3, 7, 6, {0, 1, 0}},
                         {0, 2, 6, 4, {-1, 0, 0}}, {1, 5, 7, 3, {1, 0, 0}}};
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, and the
  // view part turns them into the space Shade expects.
  glm::mat3 normalMatrix = glm::mat3(v.view) * glm::transpose(glm::inverse(glm::mat3(m)));
  bool ortho = IsOrthographic(v);
  // A texture in the block ("_BaseMap", else "_MainTex") goes on the face turned most
  // towards the viewer, upright: block figures' faces and numbers.
  std::string decal = propertyBlock().GetTexture("_BaseMap");
  if (decal.empty()) decal = propertyBlock().GetTexture("_MainTex");
  const Face* front = nullptr;
  float best = 1e-3f;
  for (const Face& f : faces) {
    glm::vec3 n = glm::normalize(normalMatrix * f.n);
    glm::vec3 center = (viewPos[f.a] + viewPos[f.b] + viewPos[f.c] + viewPos[f.d]) * 0.25f;
    // Orthographic sight lines are all parallel, so the normal's z is enough; in perspective the
    // camera sits at the view-space origin and the angle depends on where the face is. Normalizing
    // makes this a cosine, so faces at different distances compare fairly.
    float facing = ortho ? n.z : glm::dot(glm::normalize(n), glm::normalize(-center));
    if (facing > best) best = facing, front = &f;
  }
  for (const Face& f : faces) {
    glm::vec3 n = glm::normalize(normalMatrix * f.n);
    glm::vec3 center = (viewPos[f.a] + viewPos[f.b] + viewPos[f.c] + viewPos[f.d]) * 0.25f;
    float facing = ortho ? n.z : glm::dot(n, -center);
    // Skips faces turned away or edge-on. The remaining faces of a box do not overlap on screen,
    // so they need no sorting.
    if (facing <= 1e-3f) continue;
    const glm::vec2 quad[4] = {s[f.a], s[f.b], s[f.c], s[f.d]};
    if (shading_ > 0) {
      glm::vec4 base = Shade(fill, n);
      glm::vec4 top = color::Lighter(base, shading_), bottom = color::Darker(base, shading_ * 0.5f);
      // Screen y grows downwards, so y0 is the top edge and gets the lighter colour. The guard on
      // y1 > y0 avoids dividing by zero for a quad without height.
      float y0 = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
      float y1 = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
      glm::vec4 cols[4];
      for (int i = 0; i < 4; ++i)
        cols[i] = color::Mix(top, bottom, y1 > y0 ? (quad[i].y - y0) / (y1 - y0) : 0.0f);
      p.FillConvex(quad, cols);
    } else {
      p.FillConvex(quad, Shade(fill, n));
    }
  }
  if (!decal.empty() && front) {
    // Corners in screen order: top-left, top-right, bottom-right, bottom-left.
    glm::vec2 q[4] = {s[front->a], s[front->b], s[front->c], s[front->d]};
    glm::vec2 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    // For an upright square the angles are -135, -45, 45 and 135 degrees, which matches the order
    // of the texture coordinates below.
    std::sort(q, q + 4, [&](glm::vec2 a, glm::vec2 b) {
      return std::atan2(a.y - mid.y, a.x - mid.x) < std::atan2(b.y - mid.y, b.x - mid.x);
    });
    // Sorted by angle from -pi: top-left comes first on a y-down screen.
    const glm::vec2 corners[4] = {q[0], q[1], q[2], q[3]};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float px = std::max(glm::distance(q[0], q[1]), glm::distance(q[1], q[2]));
    // A slash or a dot marks the name as a file; other names go in the first field, as particle
    // sprites do.
    bool file = decal.find('/') != std::string::npos || decal.find('.') != std::string::npos;
    TextureRef tex = file ? TextureRef{"", decal, px} : TextureRef{decal, "", px};
    // White keeps the texture's own colours, while Dissolved makes it warm and fade along with the
    // box.
    p.ImageQuad(corners, uvs, tex, Dissolved(glm::vec4(1.0f)));
  }
}

void ShapeRenderer::DrawSphere(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink,
                               float ow) {
  glm::vec3 world = glm::vec3(m[3]);
  glm::vec2 center = glm::vec2(c.view.WorldToScreen(world));
  // The largest axis scale is used, so an unevenly scaled sphere is still drawn as a circle.
  float scale = std::max(
      {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  float r = size_.x * 0.5f * scale * c.view.PixelsPerUnit(world);
  Painter& p = c.painter;
  if (softness_ > 0) return p.FillCircle(center, r, fill, softness_);
  if (ow > 0) p.FillCircle(center, r + ow, ink);
  // A toon ball: a shadowed rim, the lit body towards the upper left, a small gleam.
  p.FillCircle(center, r, color::Darker(fill, 0.16f));
  // The offset is about 0.127 r, and 0.127 + 0.86 is just under 1, so the lit body stays inside
  // the rim and the shadow is widest at the lower right.
  p.FillCircle(center + glm::vec2(-0.09f, -0.09f) * r, r * 0.86f, fill);
  glm::vec4 gleam = color::WithAlpha(color::Lighter(fill, 0.7f), fill.a * 0.8f);
  p.FillCircle(center + glm::vec2(-0.38f, -0.4f) * r, r * 0.17f, gleam);
}

void ShapeRenderer::DrawCapsule(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink,
                                float ow) {
  float radius = size_.x * 0.5f;
  // `size_.y` is the full length with caps: size (1, 3) gives radius 0.5 and ends at +1 and -1. A
  // height no greater than the width leaves a ball.
  float half = std::max(0.0f, size_.y * 0.5f - radius);
  glm::vec3 wa = glm::vec3(m * glm::vec4(0, half, 0, 1));
  glm::vec3 wb = glm::vec3(m * glm::vec4(0, -half, 0, 1));
  glm::vec2 a = glm::vec2(c.view.WorldToScreen(wa)), b = glm::vec2(c.view.WorldToScreen(wb));
  float r = radius * MaxScaleXZ(m) * c.view.PixelsPerUnit(glm::vec3(m[3]));
  Painter& p = c.painter;
  if (softness_ > 0) {
    auto pts = p.CapsulePoints(a, b, r);
    return p.FillConvex(pts, fill, softness_);
  }
  if (ow > 0) p.FillCapsule(a, b, r + ow, ink);
  p.FillCapsule(a, b, r, fill);
  // A lit stripe down the upper-left side gives the limb its roundness.
  glm::vec2 d = b - a;
  float len = glm::length(d);
  // Perpendicular to the limb on screen, then flipped if it points right. A capsule seen end-on
  // has no usable direction, so left is assumed.
  glm::vec2 side = len > 1e-3f ? glm::vec2(d.y, -d.x) / len : glm::vec2(-1, 0);
  if (side.x > 0) side = -side;
  glm::vec4 lit = color::WithAlpha(color::Lighter(fill, 0.35f), fill.a * 0.9f);
  // The stripe reaches 0.42 + 0.22 = 0.64 of the radius, well inside the body, and is left out on
  // limbs too thin to show it.
  if (r > 3.0f) p.FillCapsule(a + side * r * 0.42f, b + side * r * 0.42f, r * 0.22f, lit);
}

void ShapeRenderer::DrawCylinder(RenderContext& c, const glm::mat4& m, glm::vec4 fill,
                                 glm::vec4 ink, float ow) {
  const RenderView& v = c.view;
  Painter& p = c.painter;
  const int n = 24;
  float r = size_.x * 0.5f, h = size_.y * 0.5f;
  std::vector<glm::vec2> all, top(n), bottom(n);
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    glm::vec3 ring(std::cos(a) * r, 0, std::sin(a) * r);
    top[i] = Screen(v, m, ring + glm::vec3(0, h, 0));
    bottom[i] = Screen(v, m, ring - glm::vec3(0, h, 0));
  }
  all.insert(all.end(), top.begin(), top.end());
  all.insert(all.end(), bottom.begin(), bottom.end());
  // The hull of both projected rings is the whole silhouette, so the side needs no faces of its
  // own and keeps the plain fill.
  auto hull = Painter::ConvexHull(all);
  if (softness_ > 0) return p.FillConvex(hull, fill, softness_);
  if (ow > 0) p.FillConvex(Painter::Offset(hull, ow), ink);
  p.FillConvex(hull, fill);
  // The cap facing the viewer, lighter; edge-on caps have no area and draw nothing.
  glm::mat3 normalMatrix = glm::mat3(v.view) * glm::transpose(glm::inverse(glm::mat3(m)));
  glm::vec3 up = glm::normalize(normalMatrix * glm::vec3(0, 1, 0));
  const auto& cap = up.z >= 0 ? top : bottom;
  // The normal is flipped for the bottom cap, so Shade receives the one that faces the viewer.
  p.FillConvex(cap, Shade(fill, up.z >= 0 ? up : -up));
}

void ShapeRenderer::DrawFlat(RenderContext& c, const std::vector<glm::vec2>& local, bool convex,
                             const glm::mat4& m, glm::vec4 fill, glm::vec4 ink, float ow) {
  if (local.size() < 3) return;
  std::vector<glm::vec2> pts(local.size());
  for (size_t i = 0; i < local.size(); ++i) pts[i] = Screen(c.view, m, glm::vec3(local[i], 0.0f));
  Painter& p = c.painter;
  // Only convex outlines have a soft version; a polygon goes on to its ordinary fill, without ink.
  if (softness_ > 0 && convex) return p.FillConvex(pts, fill, softness_);
  // The stroke for a general outline is centred on the edge, so it is twice as wide: with `ow` 5
  // it is 10, and the fill then hides the inner 5.
  if (ow > 0) {
    if (convex)
      p.FillConvex(Painter::Offset(pts, ow), ink);
    else
      p.StrokePolyline(pts, ow * 2, ink, true);
  }
  if (!convex) return p.FillPolygon(pts, fill);
  if (shading_ > 0) {
    // The gradient spans the shape's height on screen, not in local space, so the light end stays
    // at the top when the object turns.
    float y0 = pts[0].y, y1 = pts[0].y;
    for (auto& q : pts) y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    glm::vec4 top = color::Lighter(fill, shading_), bottom = color::Darker(fill, shading_ * 0.5f);
    std::vector<glm::vec4> cols(pts.size());
    for (size_t i = 0; i < pts.size(); ++i)
      cols[i] = color::Mix(top, bottom, y1 > y0 ? (pts[i].y - y0) / (y1 - y0) : 0.0f);
    return p.FillConvex(pts, cols);
  }
  p.FillConvex(pts, fill);
}

void ShapeRenderer::DrawLine(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink,
                             float ow) {
  if (points_.size() < 2) return;
  std::vector<glm::vec2> pts(points_.size());
  for (size_t i = 0; i < points_.size(); ++i)
    pts[i] = Screen(c.view, m, glm::vec3(points_[i], 0.0f));
  // The thickness is measured at the shape's centre, so the whole line has one width even in
  // perspective.
  float w = lineWidth_ * MaxScaleXZ(m) * c.view.PixelsPerUnit(glm::vec3(m[3]));
  if (ow > 0) c.painter.StrokePolyline(pts, w + 2 * ow, ink);
  c.painter.StrokePolyline(pts, w, fill);
}

}  // namespace engine
