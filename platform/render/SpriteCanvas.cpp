/*
 * Paints small pictures from distance functions. Callers build shapes with the factories and stack
 * them as layers, and Rasterize then turns the stack into a straight-alpha bitmap. For each layer
 * it takes the shape's bounds, asks Distance at every pixel centre in them, and converts the
 * signed result into coverage. Later layers go over earlier ones, so the order of adding is the
 * order of painting. Shapes use their own units; the canvas scale turns these into pixels.
 */
#include "platform/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Palette.h"

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

float Dot2(glm::vec2 v) { return glm::dot(v, v); }

// Projects p onto the segment and clamps to its ends, so points beyond an end measure to that end.
// Equal ends give h = 0, the distance to a single point, without dividing by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 pa = p - a, ba = b - a;
  float d = Dot2(ba);
  float h = d > 0 ? std::clamp(glm::dot(pa, ba) / d, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}
}  // namespace

SpriteShape SpriteShape::Circle(glm::vec2 c, float radius) {
  SpriteShape s;
  s.kind = Kind::Circle;
  s.a = c;
  s.r = radius;
  return s;
}

SpriteShape SpriteShape::Box(glm::vec2 mn, glm::vec2 mx, float cornerRadius) {
  SpriteShape s;
  s.kind = Kind::Box;
  s.a = mn;
  s.b = mx;
  s.r = cornerRadius;
  return s;
}

SpriteShape SpriteShape::Polygon(std::vector<glm::vec2> pts) {
  SpriteShape s;
  s.kind = Kind::Polygon;
  s.points = std::move(pts);
  return s;
}

SpriteShape SpriteShape::Segment(glm::vec2 a, glm::vec2 b, float width) {
  SpriteShape s;
  s.kind = Kind::Segment;
  s.a = a;
  s.b = b;
  // Half the width, because Distance subtracts r on every side; this also rounds the ends.
  s.r = width * 0.5f;
  return s;
}

// The radius runs along the middle of the band, which extends half the width to either side.
SpriteShape SpriteShape::Ring(glm::vec2 c, float radius, float width) {
  SpriteShape s;
  s.kind = Kind::Ring;
  s.a = c;
  s.r = radius;
  s.w = width;
  return s;
}

SpriteShape SpriteShape::Arc(glm::vec2 c, float radius, float width, float from, float to) {
  SpriteShape s = Ring(c, radius, width);
  s.kind = Kind::Arc;
  s.a0 = from;
  s.a1 = to;
  return s;
}

// Negative inside, zero on the edge, positive outside, in shape units. Rasterize relies on this
// sign for coverage.
float SpriteShape::Distance(glm::vec2 p) const {
  switch (kind) {
    case Kind::Circle:
      return glm::length(p - a) - r;
    case Kind::Box: {
      glm::vec2 c = (a + b) * 0.5f, h = (b - a) * 0.5f;
      // The corner radius is limited to half the shorter side: a 10 by 4 box with radius 3 uses 2,
      // and its centre then measures -2, the distance to the nearest edge.
      float rr = std::min(r, std::min(h.x, h.y));
      glm::vec2 q = glm::abs(p - c) - h + rr;
      return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - rr;
    }
    case Kind::Segment:
      return SegmentDistance(p, a, b) - r;
    case Kind::Ring:
      return std::abs(glm::length(p - a) - r) - w * 0.5f;
    case Kind::Arc: {
      glm::vec2 d = p - a;
      float ang = std::atan2(d.y, d.x);
      float lo = a0, hi = a1;
      // The angles may come in either order and mean the same span. To cross the half turn, pass
      // an end beyond pi rather than a wrapped one.
      if (hi < lo) std::swap(lo, hi);
      auto inside = [&](float x) {
        for (int k = -2; k <= 2; ++k) {
          // atan2 stays within -pi to pi while the arc's ends may not, so whole turns are tried.
          // For an arc from 1.5 pi to 2 pi, a point at -0.25 pi matches as 1.75 pi.
          float y = x + 2 * kPi * k;
          if (y >= lo && y <= hi) return true;
        }
        return false;
      };
      if (inside(ang)) return std::abs(glm::length(d) - r) - w * 0.5f;
      glm::vec2 e0 = a + glm::vec2(std::cos(lo), std::sin(lo)) * r;
      glm::vec2 e1 = a + glm::vec2(std::cos(hi), std::sin(hi)) * r;
      return std::min(glm::length(p - e0), glm::length(p - e1)) - w * 0.5f;
    }
    case Kind::Polygon: {
      const size_t n = points.size();
      // Fewer than three points enclose nothing; the huge distance yields zero coverage.
      if (n < 3) return 1e9f;
      float d = Dot2(p - points[0]);
      float s = 1.0f;
      for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        glm::vec2 e = points[j] - points[i], wv = p - points[i];
        // Nearest point on this edge; the lower bound on the divisor covers repeated points.
        glm::vec2 bb = wv - e * std::clamp(glm::dot(wv, e) / std::max(Dot2(e), 1e-9f), 0.0f, 1.0f);
        d = std::min(d, Dot2(bb));
        bool c1 = p.y >= points[i].y, c2 = p.y<points[j].y, c3 = e.x * wv.y> e.y * wv.x;
        // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means
        // inside, whichever way the points wind. The half-open y tests count a shared corner once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
      }
      return s * std::sqrt(d);
    }
  }
  return 1e9f;
}

void SpriteShape::Bounds(glm::vec2& mn, glm::vec2& mx) const {
  switch (kind) {
    case Kind::Circle:
      mn = a - r, mx = a + r;
      return;
    case Kind::Box:
      mn = a, mx = b;
      return;
    case Kind::Segment:
      mn = glm::min(a, b) - r, mx = glm::max(a, b) + r;
      return;
    case Kind::Ring:
    case Kind::Arc:
      // An arc uses its full ring's box, which costs some empty pixels but cuts nothing off.
      mn = a - (r + w * 0.5f), mx = a + (r + w * 0.5f);
      return;
    case Kind::Polygon:
      mn = glm::vec2(1e9f), mx = glm::vec2(-1e9f);
      for (auto& q : points) mn = glm::min(mn, q), mx = glm::max(mx, q);
      return;
  }
}

SpriteCanvas::SpriteCanvas(int width, int height, float scale)
    : width_(std::max(1, width)), height_(std::max(1, height)), scale_(scale) {
  ink = palette::kInk;
}

void SpriteCanvas::Add(const SpriteShape& shape, const SpritePaint& paint) {
  layers_.push_back({shape, paint});
}

void SpriteCanvas::Inked(const SpriteShape& shape, glm::vec4 fill, float outline, bool shadow) {
  InkedGroup({{shape, fill}}, outline, shadow);
}

// Each pass covers all parts before the next begins: shadows, outlines, then fills. Overlapping
// parts thus share one outer contour, as no outline is painted over a neighbour's fill. A negative
// bottom colour means no gradient.
void SpriteCanvas::InkedGroup(const std::vector<Part>& parts, float outline, bool shadow) {
  if (shadow)
    for (auto& p : parts)
      Add(p.shape,
          SpritePaint{
              palette::kShadow, {-1, -1, -1, -1}, outline, {0, outline * 0.9f}, outline * 0.8f});
  if (outline > 0)
    for (auto& p : parts) Add(p.shape, SpritePaint{ink, {-1, -1, -1, -1}, outline});
  for (auto& p : parts) Add(p.shape, SpritePaint{p.color, p.bottomColor});
}

Bitmap SpriteCanvas::Rasterize() const {
  const int w = width_, h = height_;
  // Premultiplied accumulation; straight alpha on the way out.
  std::vector<glm::vec4> acc(static_cast<size_t>(w) * h, glm::vec4(0.0f));
  for (const Layer& L : layers_) {
    glm::vec2 mn, mx;
    L.shape.Bounds(mn, mx);
    // Room for growth, the soft edge and two extra pixels, the latter converted to shape units.
    float pad = L.paint.grow + L.paint.softness + 2.0f / scale_;
    mn = (mn - pad + L.paint.offset) * scale_;
    mx = (mx + pad + L.paint.offset) * scale_;
    int x0 = std::max(0, static_cast<int>(std::floor(mn.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(mn.y)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(mx.x)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(mx.y)));
    // At least one pixel of ramp, which gives hard shapes their antialiasing.
    float soft = std::max(1.0f, L.paint.softness * scale_);
    bool gradient = L.paint.bottomColor.r >= 0.0f;
    glm::vec2 smn, smx;
    // Unpadded bounds, so the gradient spans the shape itself and is clamped where growth goes
    // past it.
    L.shape.Bounds(smn, smx);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) / scale_ - L.paint.offset;
        float d = (L.shape.Distance(p) - L.paint.grow) * scale_;
        // Coverage is one half on the edge and falls over soft pixels: with soft = 4, a point 1
        // pixel outside gets 0.5 - 1/4 = 0.25.
        float cov = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
        if (cov <= 0.0f) continue;
        glm::vec4& dst = acc[static_cast<size_t>(y) * w + x];
        if (L.paint.erase) {
          // Scaling all four premultiplied channels fades what earlier layers left without
          // shifting its colour; the paint's own colour is unused.
          dst *= 1.0f - cov;
          continue;
        }
        glm::vec4 c = L.paint.color;
        if (gradient && smx.y > smn.y)
          c = c + (L.paint.bottomColor - c) * std::clamp((p.y - smn.y) / (smx.y - smn.y), 0.f, 1.f);
        float a = c.a * cov;
        dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1.0f - a);
      }
    }
  }
  Bitmap img;
  img.width = w;
  img.height = h;
  img.rgba.resize(acc.size() * 4);
  for (size_t i = 0; i < acc.size(); ++i) {
    glm::vec4 c = acc[i];
    // Undoes the premultiplication; almost empty pixels get black rather than a division by nearly
    // zero.
    glm::vec3 rgb = c.a > 1e-5f ? glm::vec3(c) / c.a : glm::vec3(0.0f);
    uint8_t* out = &img.rgba[i * 4];
    for (int k = 0; k < 3; ++k)
      out[k] = static_cast<uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    out[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  // Transparent pixels take their neighbours' colour, so filtering never pulls in black.
  std::vector<uint8_t> fixed = img.rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      if (img.rgba[i + 3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          size_t j = (static_cast<size_t>(ny) * w + nx) * 4;
          if (img.rgba[j + 3] == 0) continue;
          for (int k = 0; k < 3; ++k) sum[k] += img.rgba[j + k];
          ++n;
        }
      if (n)
        for (int k = 0; k < 3; ++k) fixed[i + k] = static_cast<uint8_t>(sum[k] / n);
    }
  img.rgba.swap(fixed);
  return img;
}

}  // namespace engine
