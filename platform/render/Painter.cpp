/*
 * Turns circles, capsules, rectangles, polygons, strokes and images into vertices and triangle
 * indices in a DrawList. Solid shapes mainly become lists of outline points, which FillConvex
 * passes to FillConvexImpl; that adds the fading edge, thin or soft. Discs and capsules may first
 * be offered to AddRound and are tessellated when it declines. Images get no fringe and go through
 * ImageQuad, Sliced or TexturedPolygon. Each mesh starts with BeginMesh, whose result is added to
 * the indices written after it. Scratch outlines and miter normals live in per-thread buffers, so
 * each must be used up before the next is requested.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/ColorMath.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Shoelace sum: positive when the points run clockwise on screen, where y points down. The unit
// square (0,0), (1,0), (1,1), (0,1) gives +1. Callers use the sign to accept either winding and
// the size to skip slivers.
float SignedArea(std::span<const glm::vec2> p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, float sign) {
  return Cross(a, b, p) * sign >= 0 && Cross(b, c, p) * sign >= 0 && Cross(c, a, p) * sign >= 0;
}

// Ear clipping; appends triangles as indices into `p`.
void Triangulate(std::span<const glm::vec2> p, std::vector<int>& out) {
  const int n = static_cast<int>(p.size());
  if (n < 3) return;
  float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = i;
  int guard = 0;
  // Each pass cuts one ear, a convex corner with no other remaining vertex in its triangle. A
  // pentagon loses two ears here and its last three points form the third triangle in the fan
  // below.
  while (v.size() > 3 && guard < 4 * n * n) {
    ++guard;
    bool clipped = false;
    const int m = static_cast<int>(v.size());
    for (int i = 0; i < m; ++i) {
      int a = v[(i + m - 1) % m], b = v[i], c = v[(i + 1) % m];
      if (Cross(p[a], p[b], p[c]) * sign <= 0) continue;  // reflex or flat
      bool inside = false;
      for (int k : v) {
        if (k == a || k == b || k == c) continue;
        if (InTriangle(p[k], p[a], p[b], p[c], sign)) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {a, b, c});
      v.erase(v.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate input: fan what is left
  }
  for (size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
}

// Outward miter offsets of unit distance for each point of a closed polygon. Returned in a
// reused buffer: tessellating a frame makes thousands of these.
const std::vector<glm::vec2>& MiterNormals(std::span<const glm::vec2> p) {
  const size_t n = p.size();
  float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  thread_local std::vector<glm::vec2> edge, out;
  edge.resize(n);
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 d = p[(i + 1) % n] - p[i];
    float len = glm::length(d);
    d = len > 1e-6f ? d / len : glm::vec2(0);
    edge[i] = glm::vec2(d.y, -d.x) * sign;
  }
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // The average of two unit normals is shorter than one unit at a bend; dividing by its squared
    // length makes both edges move by exactly one. At a square's top-left corner (-0.5, -0.5) has
    // squared length 0.5 and becomes (-1, -1).
    glm::vec2 m = (edge[(i + n - 1) % n] + edge[i]) * 0.5f;
    float d2 = glm::dot(m, m);
    // Capping the factor at 4 keeps the offset within 2 units at a sharp spike, where the exact
    // miter would grow without limit.
    if (d2 > 1e-6f) m *= std::min(1.0f / d2, 4.0f);
    out[i] = m;
  }
  return out;
}

}  // namespace

int Painter::CircleSegments(float radius) const {
  // Solves r * (1 - cos(step)) = 0.5, in output pixels, for the angle between points. A radius of
  // 10 at aa_ 1 gives acos(0.95), about 0.318 rad, so 20 segments; the cap of 72 takes over near a
  // radius of 131.
  float r = std::max(radius / aa_, 0.5f);
  float step = std::acos(std::clamp(1.0f - 0.5f / r, -1.0f, 1.0f));
  // Six at least: below that even a dot looks square; a figure's small parts (eyes, hands,
  // thin limbs) are most of a crowded frame's triangles and need no more than the error allows.
  int n = step > 0 ? static_cast<int>(std::ceil(2 * kPi / step)) : 8;
  return std::clamp(n, 6, 72);
}

namespace {
// Points on an arc by turning a unit vector one step at a time (no trigonometry per point).
template <class F>
void Arc(float from, float step, int count, F&& emit) {
  float cs = std::cos(step), sn = std::sin(step);
  glm::vec2 d(std::cos(from), std::sin(from));
  for (int i = 0; i < count; ++i) {
    emit(d);
    d = glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
  }
}
}  // namespace

namespace {
void AppendCircle(std::vector<glm::vec2>& pts, glm::vec2 c, float r, int segments) {
  Arc(0.0f, 2 * kPi / segments, segments, [&](glm::vec2 d) { pts.push_back(c + d * r); });
}

void AppendCapsule(std::vector<glm::vec2>& pts, glm::vec2 a, glm::vec2 b, float r, int half) {
  glm::vec2 d = b - a;
  float len = glm::length(d);
  float base = len > 1e-5f ? std::atan2(d.y, d.x) : 0.0f;
  // Around b from one side to the other, then around a; the second cap is the first turned
  // half a circle.
  size_t first = pts.size();
  // half + 1 points include both ends of the half turn, so the straight sides need no points of
  // their own. With a = (0,0), b = (10,0), r = 2 and half = 2, this cap is (10,-2), (12,0), (10,2)
  // and the other (0,2), (-2,0), (0,-2).
  Arc(base - kPi / 2, kPi / half, half + 1, [&](glm::vec2 d) { pts.push_back(b + d * r); });
  for (int i = 0; i <= half; ++i) pts.push_back(a - (pts[first + i] - b));
}

// Reused outline points: a crowded frame fills thousands of small circles and capsules.
std::vector<glm::vec2>& Scratch() {
  thread_local std::vector<glm::vec2> pts;
  pts.clear();
  return pts;
}
}  // namespace

std::vector<glm::vec2> Painter::CirclePoints(glm::vec2 c, float r, int segments) {
  std::vector<glm::vec2> pts;
  pts.reserve(segments);
  AppendCircle(pts, c, r, segments);
  return pts;
}

std::vector<glm::vec2> Painter::EllipsePoints(glm::vec2 c, glm::vec2 radii, float angle,
                                              int segments) {
  std::vector<glm::vec2> pts(segments);
  float ca = std::cos(angle), sa = std::sin(angle);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    glm::vec2 e(std::cos(a) * radii.x, std::sin(a) * radii.y);
    pts[i] = c + glm::vec2(e.x * ca - e.y * sa, e.x * sa + e.y * ca);
  }
  return pts;
}

std::vector<glm::vec2> Painter::RoundedRectPoints(glm::vec2 mn, glm::vec2 mx, float r) const {
  // Needs mx at or beyond mn on both axes, or the clamp's upper bound would fall below 0; the two
  // rounded-rectangle fills return before that. A radius above half the shorter side is cut to
  // that half.
  r = std::clamp(r, 0.0f, std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f);
  if (r <= aa_ * 0.5f) return {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
  int quarter = std::max(2, CircleSegments(r) / 4);
  std::vector<glm::vec2> pts;
  pts.reserve(4 * (quarter + 1));
  // The centres follow the angle: top-right starts at -90 degrees, straight up, and each next
  // corner begins a quarter turn later, so the points go once round clockwise on screen. Both ends
  // of each quarter are included; r = 10 at aa_ 1 gives 5 steps and 24 points.
  const glm::vec2 centers[4] = {
      {mx.x - r, mn.y + r}, {mx.x - r, mx.y - r}, {mn.x + r, mx.y - r}, {mn.x + r, mn.y + r}};
  for (int k = 0; k < 4; ++k) {
    float a0 = -kPi / 2 + k * kPi / 2;
    for (int i = 0; i <= quarter; ++i) {
      float a = a0 + (kPi / 2) * i / quarter;
      pts.push_back(centers[k] + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
  }
  return pts;
}

std::vector<glm::vec2> Painter::CapsulePoints(glm::vec2 a, glm::vec2 b, float r) const {
  int half = std::max(3, CircleSegments(r) / 2);
  std::vector<glm::vec2> pts;
  pts.reserve(2 * (half + 1));
  AppendCapsule(pts, a, b, r, half);
  return pts;
}

std::vector<glm::vec2> Painter::Offset(std::span<const glm::vec2> p, float distance) {
  std::vector<glm::vec2> out(p.begin(), p.end());
  if (p.size() < 3) return out;
  const auto& normals = MiterNormals(p);
  for (size_t i = 0; i < out.size(); ++i) out[i] += normals[i] * distance;
  return out;
}

std::vector<glm::vec2> Painter::ConvexHull(std::vector<glm::vec2> pts) {
  if (pts.size() < 3) return pts;
  std::sort(pts.begin(), pts.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {  // lower chain
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Starts from the last point but one, as the last already ends the lower chain. t stops the
  // popping from eating into that chain.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {  // upper chain
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The upper chain arrives back at the starting point, so that copy is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

void Painter::FillConvexImpl(std::span<const glm::vec2> p, const glm::vec4* colors, bool perPoint,
                             float fringe) {
  const int n = static_cast<int>(p.size());
  if (n < 3) return;
  if (std::abs(SignedArea(p)) < 1e-4f) return;
  float half = fringe * 0.5f;
  if (fringe > aa_ * 1.01f) {
    // Soft edges move along rays from the centre, so a wide fringe never folds over itself
    // (mitred offsets do on tight curves, such as the ends of a flat shadow ellipse).
    glm::vec2 center(0.0f);
    glm::vec4 mean(0.0f);
    for (int i = 0; i < n; ++i) {
      center += p[i];
      mean += perPoint ? colors[i] : colors[0];
    }
    center /= static_cast<float>(n);
    mean /= static_cast<float>(n);
    // One centre vertex, then an inner and outer pair per point: point i has its inner vertex at
    // base + 1 + 2 * i and its outer one right after.
    int base = list_.BeginMesh();
    list_.AddVertex(center, color::ToRgba8(mean));
    for (int i = 0; i < n; ++i) {
      glm::vec2 d = p[i] - center;
      float len = glm::length(d);
      glm::vec2 u = len > 1e-5f ? d / len : glm::vec2(0.0f);
      glm::u8vec4 inner = color::ToRgba8(perPoint ? colors[i] : colors[0]), outer = inner;
      outer.a = 0;
      // A point 10 from the centre with a fringe of 4 gets full colour at 8 and none at 12. The
      // floor of 0 stops a very wide fringe from crossing the centre.
      list_.AddVertex(center + u * std::max(0.0f, len - half), inner);
      list_.AddVertex(p[i] + u * half, outer);
    }
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      int ii = base + 1 + 2 * i, io = ii + 1, ji = base + 1 + 2 * j, jo = ji + 1;
      list_.AddTriangle(base, ii, ji);
      list_.AddTriangle(ii, io, jo);
      list_.AddTriangle(ii, jo, ji);
    }
    return;
  }
  const auto& normals = MiterNormals(p);
  int base = list_.BeginMesh();
  DrawVertex* v = list_.AllocVertices(2 * n);
  glm::u8vec4 single = color::ToRgba8(colors[0]);
  for (int i = 0; i < n; ++i) {
    glm::u8vec4 inner = perPoint ? color::ToRgba8(colors[i]) : single, outer = inner;
    // The outer vertex keeps the colour and loses only alpha, so interpolating across the fringe
    // does not drift towards black.
    outer.a = 0;
    v[2 * i] = {p[i] - normals[i] * half, inner, {0, 0}};
    v[2 * i + 1] = {p[i] + normals[i] * half, outer, {0, 0}};
  }
  // n - 2 fan triangles over the inner vertices plus two per edge for the fringe; a rectangle
  // needs 6 + 24 = 30 indices. The loops below must fill this block exactly.
  int* idx = list_.AllocIndices(3 * (n - 2) + 6 * n);
  for (int i = 2; i < n; ++i) {
    *idx++ = base, *idx++ = base + 2 * (i - 1), *idx++ = base + 2 * i;
  }
  for (int i = 0; i < n; ++i) {
    int j = i + 1 == n ? 0 : i + 1;
    int ii = base + 2 * i, io = ii + 1, ji = base + 2 * j, jo = ji + 1;
    *idx++ = ii, *idx++ = io, *idx++ = jo;
    *idx++ = ii, *idx++ = jo, *idx++ = ji;
  }
}

void Painter::FillConvex(std::span<const glm::vec2> points, glm::vec4 color, float feather) {
  if (color.a <= 0.0f) return;
  FillConvexImpl(points, &color, false, std::max(feather, aa_));
}

void Painter::FillConvex(std::span<const glm::vec2> points, std::span<const glm::vec4> colors,
                         float feather) {
  // With fewer colours than points nothing is drawn, since FillConvexImpl reads one colour per
  // point.
  if (colors.size() < points.size()) return;
  FillConvexImpl(points, colors.data(), true, std::max(feather, aa_));
}

void Painter::FillPolygon(std::span<const glm::vec2> p, glm::vec4 color) {
  const int n = static_cast<int>(p.size());
  if (n < 3 || color.a <= 0.0f) return;
  if (std::abs(SignedArea(p)) < 1e-4f) return;
  std::vector<int> tris;
  // A fan from one corner could spill outside a concave outline, hence the ears. Their indices
  // count points of p, so each is doubled below to reach the inner vertex of its pair.
  Triangulate(p, tris);
  const auto& normals = MiterNormals(p);
  float half = aa_ * 0.5f;
  glm::u8vec4 inner = color::ToRgba8(color), outer = inner;
  outer.a = 0;
  int base = list_.BeginMesh();
  for (int i = 0; i < n; ++i) {
    list_.AddVertex(p[i] - normals[i] * half, inner);
    list_.AddVertex(p[i] + normals[i] * half, outer);
  }
  for (size_t t = 0; t + 2 < tris.size(); t += 3)
    list_.AddTriangle(base + 2 * tris[t], base + 2 * tris[t + 1], base + 2 * tris[t + 2]);
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    int ii = base + 2 * i, io = ii + 1, ji = base + 2 * j, jo = ji + 1;
    list_.AddTriangle(ii, io, jo);
    list_.AddTriangle(ii, jo, ji);
  }
}

// True means the shape is dealt with, not that something was drawn: a fully clear colour adds
// nothing yet still returns true. False sends the caller on to tessellate.
bool Painter::AddRound(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color, bool fringe) {
  if (!rounds_) return false;
  if (color.a > 0.0f) list_.AddRound({a, b, radius, color::ToRgba8(color), fringe});
  return true;
}

void Painter::FillCircle(glm::vec2 c, float r, glm::vec4 color, float feather) {
  if (r <= 0) return;
  // A round carries only a flag for its edge, not a width, so a feather wider than a pixel has to
  // be tessellated. Equal end points stand for a disc.
  if (feather <= aa_ * 1.01f && AddRound(c, c, r, color, true)) return;
  auto& pts = Scratch();
  AppendCircle(pts, c, r, CircleSegments(r));
  FillConvex(pts, color, feather);
}

void Painter::FillEllipse(glm::vec2 c, glm::vec2 radii, float angle, glm::vec4 color,
                          float feather) {
  if (radii.x <= 0 || radii.y <= 0) return;
  auto pts = EllipsePoints(c, radii, angle, CircleSegments(std::max(radii.x, radii.y)));
  FillConvex(pts, color, feather);
}

void Painter::FillRect(glm::vec2 mn, glm::vec2 mx, glm::vec4 color) {
  const glm::vec2 pts[4] = {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
  FillConvex(pts, color);
}

void Painter::FillRectGradient(glm::vec2 mn, glm::vec2 mx, glm::vec4 top, glm::vec4 bottom) {
  const glm::vec2 pts[4] = {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
  const glm::vec4 cols[4] = {top, top, bottom, bottom};
  FillConvex(pts, cols);
}

void Painter::FillRoundedRect(glm::vec2 mn, glm::vec2 mx, float radius, glm::vec4 color,
                              float feather) {
  if (mx.x <= mn.x || mx.y <= mn.y) return;
  auto pts = RoundedRectPoints(mn, mx, radius);
  FillConvex(pts, color, feather);
}

void Painter::FillRoundedRectGradient(glm::vec2 mn, glm::vec2 mx, float radius, glm::vec4 top,
                                      glm::vec4 bottom) {
  if (mx.x <= mn.x || mx.y <= mn.y) return;
  auto pts = RoundedRectPoints(mn, mx, radius);
  std::vector<glm::vec4> cols(pts.size());
  for (size_t i = 0; i < pts.size(); ++i)
    cols[i] = color::Mix(top, bottom, (pts[i].y - mn.y) / (mx.y - mn.y));
  FillConvex(pts, cols);
}

void Painter::FillCapsule(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color, bool antialias) {
  if (radius <= 0) return;
  if (AddRound(a, b, radius, color, antialias)) return;
  // With the ends this close the direction is of no use, so a circle takes its place. AddRound has
  // already declined by now.
  if (glm::distance(a, b) < 1e-3f)
    return antialias ? FillCircle(a, radius, color) : FillCircleInner(a, radius, color);
  auto& pts = Scratch();
  AppendCapsule(pts, a, b, radius, std::max(3, CircleSegments(radius) / 2));
  if (antialias)
    FillConvex(pts, color);
  else
    FillConvexInner(pts, color);
}

void Painter::FillCircleInner(glm::vec2 c, float r, glm::vec4 color) {
  if (r <= 0) return;
  if (AddRound(c, c, r, color, false)) return;
  auto& pts = Scratch();
  AppendCircle(pts, c, r, CircleSegments(r));
  FillConvexInner(pts, color);
}

void Painter::FillConvexInner(std::span<const glm::vec2> p, glm::vec4 color) {
  const int n = static_cast<int>(p.size());
  if (n < 3 || color.a <= 0.0f) return;
  glm::u8vec4 c = color::ToRgba8(color);
  int base = list_.BeginMesh();
  DrawVertex* v = list_.AllocVertices(n);
  for (int i = 0; i < n; ++i) v[i] = {p[i], c, {0, 0}};
  int* idx = list_.AllocIndices(3 * (n - 2));
  for (int i = 2; i < n; ++i) *idx++ = base, *idx++ = base + i - 1, *idx++ = base + i;
}

void Painter::StrokePolyline(std::span<const glm::vec2> points, float width, glm::vec4 color,
                             bool closed) {
  const size_t n = points.size();
  if (n < 2) return;
  for (size_t i = 0; i + 1 < n; ++i) FillCapsule(points[i], points[i + 1], width * 0.5f, color);
  // With only two points the closing segment would repeat the first one.
  if (closed && n > 2) FillCapsule(points[n - 1], points[0], width * 0.5f, color);
}

void Painter::StrokeCircle(glm::vec2 c, float r, float width, glm::vec4 color) {
  if (r <= 0 || width <= 0 || color.a <= 0) return;
  int n = CircleSegments(r + width);
  // r = 10, width = 2 and aa_ = 1 put the rings at 11.5, 10.5, 9.5 and 8.5. A stroke at least as
  // wide as the diameter has its inner radius held at 0.
  float ro = r + width * 0.5f, ri = std::max(0.0f, r - width * 0.5f);
  glm::u8vec4 col = color::ToRgba8(color), clear = col;
  clear.a = 0;
  float h = aa_ * 0.5f;
  int base = list_.BeginMesh();
  // Four rings: outer fringe, outer edge, inner edge, inner fringe.
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    glm::vec2 d(std::cos(a), std::sin(a));
    list_.AddVertex(c + d * (ro + h), clear);
    list_.AddVertex(c + d * (ro - h), col);
    list_.AddVertex(c + d * std::max(0.0f, ri + h), col);
    list_.AddVertex(c + d * std::max(0.0f, ri - h), clear);
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    for (int k = 0; k < 3; ++k) {
      // k walks the three bands between neighbouring rings: outer fringe, solid stroke, inner
      // fringe. Point i owns four vertices from base + 4 * i, and j wraps to close the circle.
      int a0 = base + 4 * i + k, a1 = a0 + 1, b0 = base + 4 * j + k, b1 = b0 + 1;
      list_.AddTriangle(a0, b0, b1);
      list_.AddTriangle(a0, b1, a1);
    }
  }
}

void Painter::Textured(glm::vec2 mn, glm::vec2 mx, const TextureRef& texture, glm::vec4 tint,
                       glm::vec2 uvMin, glm::vec2 uvMax) {
  const glm::vec2 corners[4] = {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  ImageQuad(corners, uvs, texture, tint);
}

void Painter::ImageQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4],
                        const TextureRef& texture, glm::vec4 tint) {
  if (tint.a <= 0.0f) return;
  glm::u8vec4 col = color::ToRgba8(tint);
  int base = list_.BeginMesh(texture);
  for (int i = 0; i < 4; ++i) list_.AddVertex(corners[i], col, uvs[i]);
  list_.AddTriangle(base, base + 1, base + 2);
  list_.AddTriangle(base, base + 2, base + 3);
}

void Painter::Sliced(glm::vec2 mn, glm::vec2 mx, const TextureRef& texture, glm::vec4 border,
                     glm::vec4 borderUv, glm::vec4 tint) {
  if (tint.a <= 0.0f || mx.x <= mn.x || mx.y <= mn.y) return;
  // Borders shrink together when the rectangle is smaller than both borders.
  float sx = std::min(1.0f, (mx.x - mn.x) / std::max(border.x + border.z, 1e-3f));
  // Each axis has its own factor. A height of 30 with borders of 20 and 20 gives 0.75, so both
  // become 15 and the middle row has no height; 1e-3 avoids dividing by zero when there is no
  // border.
  float sy = std::min(1.0f, (mx.y - mn.y) / std::max(border.y + border.w, 1e-3f));
  // Screen y and texture v both run downwards: the top border comes first.
  float xs[4] = {mn.x, mn.x + border.x * sx, mx.x - border.z * sx, mx.x};
  float ys[4] = {mn.y, mn.y + border.w * sy, mx.y - border.y * sy, mx.y};
  float us[4] = {0, borderUv.x, 1 - borderUv.z, 1};
  float vs[4] = {0, borderUv.w, 1 - borderUv.y, 1};
  glm::u8vec4 col = color::ToRgba8(tint);
  int base = list_.BeginMesh(texture);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) list_.AddVertex({xs[i], ys[j]}, col, {us[i], vs[j]});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      int a = base + j * 4 + i;
      list_.AddTriangle(a, a + 1, a + 5);
      list_.AddTriangle(a, a + 5, a + 4);
    }
}

void Painter::TexturedPolygon(std::span<const glm::vec2> p, glm::vec2 mn, glm::vec2 mx,
                              const TextureRef& texture, glm::vec4 tint) {
  if (p.size() < 3) return;
  glm::u8vec4 col = color::ToRgba8(tint);
  glm::vec2 size = glm::max(mx - mn, glm::vec2(1e-5f));
  int base = list_.BeginMesh(texture);
  // Texture coordinates come from the position inside mn..mx, so the polygon cuts a piece out of
  // the image rather than squeezing the whole into it.
  for (const glm::vec2& q : p) list_.AddVertex(q, col, (q - mn) / size);
  // Fans from the first point, which must see all the others directly. Filled puts the sweep's
  // centre first, so sweeps over half a turn work although they are not convex.
  for (size_t i = 2; i < p.size(); ++i)
    list_.AddTriangle(base, base + static_cast<int>(i) - 1, base + static_cast<int>(i));
}

void Painter::Filled(glm::vec2 mn, glm::vec2 mx, const TextureRef& texture, glm::vec4 tint,
                     FillMethod method, int origin, float amount, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f || tint.a <= 0.0f) return;
  glm::vec2 size = mx - mn;
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    glm::vec2 a = mn, b = mx;
    if (method == FillMethod::Horizontal) {
      if (origin == 1)
        a.x = mx.x - size.x * amount;  // from the right
      else
        b.x = mn.x + size.x * amount;
    } else {
      if (origin == 1)
        b.y = mn.y + size.y * amount;  // from the top
      else
        a.y = mx.y - size.y * amount;
    }
    // Crops the texture along with the rectangle, so the image is revealed, not squeezed: 0.3 from
    // the right draws the last 30% of the width with u from 0.7 to 1.
    Textured(a, b, texture, tint, (a - mn) / size, (b - mn) / size);
    return;
  }
  // Radial fills sweep from a centre (the middle, an edge's midpoint or a corner), with
  // angles measured on screen (y down), so increasing angle turns clockwise.
  glm::vec2 center;
  float start, sweep;
  glm::vec2 mid = (mn + mx) * 0.5f;
  if (method == FillMethod::Radial360) {
    const float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
    center = mid;
    start = starts[std::clamp(origin, 0, 3)];
    sweep = 2 * kPi * amount;
  } else if (method == FillMethod::Radial180) {
    const glm::vec2 centers[4] = {{mid.x, mx.y}, {mn.x, mid.y}, {mid.x, mn.y}, {mx.x, mid.y}};
    // Directions from each centre into the rectangle, with a quarter turn to either side. From the
    // bottom edge inward is up, so a clockwise fill begins at the left, passes up and ends at the
    // right.
    const float inward[4] = {-kPi / 2, 0, kPi / 2, kPi};
    int o = std::clamp(origin, 0, 3);
    center = centers[o];
    start = inward[o] - kPi / 2;
    sweep = kPi * amount;
    if (!clockwise) start = inward[o] + kPi / 2;
  } else {
    const glm::vec2 centers[4] = {{mn.x, mx.y}, mn, {mx.x, mn.y}, mx};
    const float inward[4] = {-kPi / 4, kPi / 4, 3 * kPi / 4, -3 * kPi / 4};
    int o = std::clamp(origin, 0, 3);
    center = centers[o];
    start = inward[o] - kPi / 4;
    sweep = kPi / 2 * amount;
    if (!clockwise) start = inward[o] + kPi / 4;
  }
  if (!clockwise) sweep = -sweep;

  auto boundary = [&](float ang) {
    glm::vec2 d(std::cos(ang), std::sin(ang));
    float t = 1e9f;
    // The threshold matters when the centre lies on a side: cos(-pi/2) comes out as a tiny nonzero
    // number, and dividing the zero distance to that side by it would give t = 0 and collapse the
    // ray onto the centre.
    if (d.x > 1e-6f) t = std::min(t, (mx.x - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (mn.x - center.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (mx.y - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (mn.y - center.y) / d.y);
    return center + d * std::max(t, 0.0f);
  };
  // Fractions of the sweep at which the outline needs a point. Corners inside the sweep are added,
  // or a straight line between two rays would cut them off.
  std::vector<float> cuts = {0.0f, 1.0f};
  const glm::vec2 corners[4] = {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
  for (const glm::vec2& c : corners) {
    glm::vec2 d = c - center;
    if (glm::dot(d, d) < 1e-6f) continue;
    float ang = std::atan2(d.y, d.x);
    // Where this corner falls along the sweep, if inside it.
    for (int k = -2; k <= 2; ++k) {
      // atan2 covers a single turn while the sweep may run past it, so whole turns either way are
      // tried. A square filled clockwise from the top by 0.5 has start -pi/2 and sweep pi: its
      // top-right corner at -pi/4 gives 0.25 and its bottom-right one 0.75.
      float r = (ang + 2 * kPi * k - start) / sweep;
      if (r > 1e-4f && r < 1 - 1e-4f) cuts.push_back(r);
    }
  }
  // The fan needs its points in sweep order, but the corners were visited in rectangle order.
  std::sort(cuts.begin(), cuts.end());
  std::vector<glm::vec2> poly;
  poly.push_back(center);
  for (float c : cuts) poly.push_back(boundary(start + sweep * c));
  TexturedPolygon(poly, mn, mx, texture, tint);
}

}  // namespace engine
