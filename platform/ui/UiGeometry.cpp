/*
 * Builds triangle lists for UI images in a unit square with y up, three vertices to a triangle,
 * each with a position and a uv. Radial fills choose a centre, a start angle and a sweep and hand
 * them to a fan builder, which finds where rays leave the square; the other shapes are put
 * together from quads. Aspect fitting yields a sub-rectangle instead, into which the caller maps
 * the finished positions. The functions share no state.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::UiGeometry {

namespace {

constexpr float kPi = 3.14159265358979f;

glm::vec2 Dir(float angle) { return {std::cos(angle), std::sin(angle)}; }

// Where a ray from c (inside or on the unit square) leaves the square.
glm::vec2 Exit(glm::vec2 c, glm::vec2 d) {
  float t = std::numeric_limits<float>::max();
  for (int i = 0; i < 2; ++i) {
    // An axis the ray barely moves along has no useful crossing, and dividing by it would blow up.
    if (std::abs(d[i]) < 1e-6f) continue;
    float ti = ((d[i] > 0 ? 1.0f : 0.0f) - c[i]) / d[i];
    if (ti >= 0) t = std::min(t, ti);
  }
  // No crossing found, as for a zero direction: the result is c itself.
  if (t == std::numeric_limits<float>::max()) t = 0;
  return glm::clamp(c + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

// Fan around c from angle a0 over `sweep` radians (clockwise = decreasing angle, y up).
std::vector<UiVertex> Fan(glm::vec2 c, float a0, float sweep, bool clockwise) {
  std::vector<UiVertex> out;
  if (sweep <= 0) return out;
  float sign = clockwise ? -1.0f : 1.0f;
  // Rim points keyed by the angle travelled from a0. Corners inside the sweep must be among them,
  // or the outline would cut straight across the corner. From the centre, a clockwise quarter
  // starting at the top gives (0.5,1), (1,1), (1,0.5): two triangles of area 0.125.
  std::vector<std::pair<float, glm::vec2>> rim;
  rim.push_back({0.0f, Exit(c, Dir(a0))});
  const glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (glm::vec2 k : corners) {
    glm::vec2 d = k - c;
    // A centre that is itself a corner has no direction to that corner.
    if (glm::length(d) < 1e-6f) continue;
    float s = sign * (std::atan2(d.y, d.x) - a0);
    s = std::fmod(s, 2 * kPi);
    if (s < 0) s += 2 * kPi;
    // Corners level with either end are dropped, since the end points already cover them.
    if (s > 1e-5f && s < sweep - 1e-5f) rim.push_back({s, k});
  }
  rim.push_back({sweep, Exit(c, Dir(a0 + sign * sweep))});
  std::sort(rim.begin(), rim.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    // The uv equals the position, so a partial fill cuts the picture off instead of squeezing it.
    for (glm::vec2 p : {c, rim[i].second, rim[i + 1].second}) out.push_back({p, p});
  }
  return out;
}

float Angle(glm::vec2 d) { return std::atan2(d.y, d.x); }

}  // namespace

std::vector<UiVertex> Quad(Rect r, Rect uv) {
  UiVertex bl{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}};
  UiVertex tl{{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}};
  UiVertex tr{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}};
  UiVertex br{{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}};
  return {bl, tl, tr, bl, tr, br};
}

std::vector<UiVertex> Filled(Image::FillMethod method, int origin, float amount, bool clockwise) {
  // clamp would let a NaN through, and it would pass the test below too.
  amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  using M = Image::FillMethod;
  switch (method) {
    case M::Horizontal: {
      // Origin 1 fills from the right: amount 0.25 covers x from 0.75 to 1.
      Rect r = origin == 1 ? Rect{1 - amount, 0, amount, 1} : Rect{0, 0, amount, 1};
      return Quad(r, r);
    }
    case M::Vertical: {
      Rect r = origin == 1 ? Rect{0, 1 - amount, 1, amount} : Rect{0, 0, 1, amount};
      return Quad(r, r);
    }
    case M::Radial90: {
      // Corners BottomLeft, TopLeft, TopRight, BottomRight; the sweep spans the quadrant.
      const glm::vec2 corner[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      glm::vec2 c = corner[std::clamp(origin, 0, 3)];
      float inward = Angle(glm::vec2(0.5f) - c);
      // From corner (0,0) inward is 45 degrees, so a clockwise sweep starts at 90 and reaches 0
      // when full.
      float a0 = inward + (clockwise ? kPi / 4 : -kPi / 4);
      return Fan(c, a0, amount * kPi / 2, clockwise);
    }
    case M::Radial180: {
      // Edge centres Bottom, Left, Top, Right; the sweep spans the half facing inwards.
      const glm::vec2 edge[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      glm::vec2 c = edge[std::clamp(origin, 0, 3)];
      float inward = Angle(glm::vec2(0.5f) - c);
      // From the bottom centre, clockwise starts at 180 degrees, pointing left, and ends pointing
      // right.
      float a0 = inward + (clockwise ? kPi / 2 : -kPi / 2);
      return Fan(c, a0, amount * kPi, clockwise);
    }
    case M::Radial360: {
      // Starts pointing at the origin side: Bottom, Right, Top, Left.
      const float start[] = {-kPi / 2, 0, kPi / 2, kPi};
      if (amount >= 1.0f) return Quad({0, 0, 1, 1});
      return Fan({0.5f, 0.5f}, start[std::clamp(origin, 0, 3)], amount * 2 * kPi, clockwise);
    }
  }
  return {};
}

std::vector<UiVertex> Sliced(glm::vec4 border, glm::vec2 spriteSize, glm::vec2 rectSize,
                             bool fillCenter) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rectSize.x <= 0 || rectSize.y <= 0)
    return Quad({0, 0, 1, 1});
  border = glm::max(border, glm::vec4(0.0f));
  // Pixel borders at one sprite pixel per rectangle unit, shrunk when they do not fit.
  float sx = border.x + border.z > rectSize.x ? rectSize.x / (border.x + border.z) : 1.0f;
  float sy = border.y + border.w > rectSize.y ? rectSize.y / (border.y + border.w) : 1.0f;
  // Borders of 30 and 30 in a width of 40 scale by 2/3, so both inner cuts land at 0.5 and the
  // middle column vanishes.
  float xs[4] = {0, border.x * sx / rectSize.x, 1 - border.z * sx / rectSize.x, 1};
  float ys[4] = {0, border.y * sy / rectSize.y, 1 - border.w * sy / rectSize.y, 1};
  // The uv cuts use the unscaled border, so a shrunk border still shows its whole strip of the
  // sprite.
  float us[4] = {0, border.x / spriteSize.x, 1 - border.z / spriteSize.x, 1};
  float vs[4] = {0, border.y / spriteSize.y, 1 - border.w / spriteSize.y, 1};
  std::vector<UiVertex> out;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      Rect r = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
      if (r.width <= 0 || r.height <= 0) continue;
      auto q = Quad(r, Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]));
      out.insert(out.end(), q.begin(), q.end());
    }
  return out;
}

Rect PreserveAspect(glm::vec2 spriteSize, glm::vec2 rectSize, glm::vec2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rectSize.x <= 0 || rectSize.y <= 0)
    return {0, 0, 1, 1};
  float spriteRatio = spriteSize.x / spriteSize.y;
  float rectRatio = rectSize.x / rectSize.y;
  if (rectRatio > spriteRatio) {
    float w = spriteRatio / rectRatio;
    return {(1 - w) * pivot.x, 0, w, 1};
  }
  // A 200x100 sprite in a 100x100 rectangle gets h = 0.5; with pivot.y 0.5 it sits at y 0.25.
  float h = rectRatio / spriteRatio;
  return {0, (1 - h) * pivot.y, 1, h};
}

float Area(const std::vector<UiVertex>& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    glm::vec2 u = t[i + 1].position - t[i].position, v = t[i + 2].position - t[i].position;
    // The absolute value makes winding irrelevant; overlapping triangles count twice.
    a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

}  // namespace engine::UiGeometry
