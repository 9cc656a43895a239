#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// 16.16 fixed point from a float, saturating: thin triangles can have steep gradients.
inline int32_t Fixed(float v) { return static_cast<int32_t>(std::clamp(v, -1.0e9f, 1.0e9f)); }

// ceil(v) for values in int range, without a libm call on baseline x86-64.
inline int Ceil(float v) {
  int i = static_cast<int>(v);
  return i + (static_cast<float>(i) < v);
}

// ceil(v - 0.5) for the non-negative range pixels live in.
inline int CeilHalf(float v) {
  float w = v - 0.5f;
  int i = static_cast<int>(w);
  return i + (static_cast<float>(i) < w);
}

// Opaque spans are most of the pixels (sky, earth, walls): four at a time.
inline void FillSpan(uint32_t* p, int n, uint32_t v) {
#if defined(__SSE2__)
  const __m128i v4 = _mm_set1_epi32(static_cast<int>(v));
  for (; n >= 8; n -= 8, p += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v4);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), v4);
  }
  if (n >= 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v4);
    n -= 4, p += 4;
  }
#endif
  for (; n > 0; --n) *p++ = v;
}

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// dst = src·a + dst·(1 − a), channels 0..255, a 0..256.
inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a >= 256) return Pack(r, g, b);  // the same result without reading dst
  uint32_t ia = 256 - a;
  uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
  return Pack((r * a + dr * ia) >> 8, (g * a + dg * ia) >> 8, (b * a + db * ia) >> 8);
}

// Bilinear sample at 16.16 texture coordinates (texels), channels 0..255, clamped at edges.
struct Texel {
  uint32_t r, g, b, a;
};

inline Texel Bilinear(const Bitmap& t, int32_t fu, int32_t fv) {
  fu -= 32768, fv -= 32768;  // texel centres
  int x0 = fu >> 16, y0 = fv >> 16;
  uint32_t wx = (fu >> 8) & 0xFF, wy = (fv >> 8) & 0xFF;
  int x1 = x0 + 1, y1 = y0 + 1;
  const int w = t.width - 1, h = t.height - 1;
  x0 = x0 < 0 ? 0 : x0 > w ? w : x0;
  x1 = x1 < 0 ? 0 : x1 > w ? w : x1;
  y0 = y0 < 0 ? 0 : y0 > h ? h : y0;
  y1 = y1 < 0 ? 0 : y1 > h ? h : y1;
  const uint8_t* base = t.rgba.data();
  const uint8_t* p00 = base + (static_cast<size_t>(y0) * t.width + x0) * 4;
  const uint8_t* p10 = base + (static_cast<size_t>(y0) * t.width + x1) * 4;
  const uint8_t* p01 = base + (static_cast<size_t>(y1) * t.width + x0) * 4;
  const uint8_t* p11 = base + (static_cast<size_t>(y1) * t.width + x1) * 4;
  uint32_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy,
           w11 = wx * wy;
  auto mix = [&](int k) {
    return (p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11) >> 16;
  };
  return {mix(0), mix(1), mix(2), mix(3)};
}

// Bilinear() along one row of output: the texel rows and their weight are found once.
class TexelRows {
 public:
  TexelRows(const Bitmap& t, int32_t fv) : t_(t) {
    fv -= 32768;
    int y0 = fv >> 16, y1 = y0 + 1;
    wy_ = (fv >> 8) & 0xFF;
    const int h = t.height - 1;
    y0 = y0 < 0 ? 0 : y0 > h ? h : y0;
    y1 = y1 < 0 ? 0 : y1 > h ? h : y1;
    row0_ = t.rgba.data() + static_cast<size_t>(y0) * t.width * 4;
    row1_ = t.rgba.data() + static_cast<size_t>(y1) * t.width * 4;
  }
  Texel Sample(int32_t fu) const {
    fu -= 32768;
    int x0 = fu >> 16;
    uint32_t wx = (fu >> 8) & 0xFF;
    int x1 = x0 + 1;
    const int w = t_.width - 1;
    x0 = x0 < 0 ? 0 : x0 > w ? w : x0;
    x1 = x1 < 0 ? 0 : x1 > w ? w : x1;
    const uint8_t *p00 = row0_ + x0 * 4, *p10 = row0_ + x1 * 4, *p01 = row1_ + x0 * 4,
                  *p11 = row1_ + x1 * 4;
    uint32_t w00 = (256 - wx) * (256 - wy_), w10 = wx * (256 - wy_), w01 = (256 - wx) * wy_,
             w11 = wx * wy_;
    auto mix = [&](int k) {
      return (p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11) >> 16;
    };
    return {mix(0), mix(1), mix(2), mix(3)};
  }

 private:
  const Bitmap& t_;
  const uint8_t* row0_;
  const uint8_t* row1_;
  uint32_t wy_;
};

// A disc (len 0) or capsule in output pixels: from a along the unit direction u for len,
// with the reciprocals the band between the end discs needs row by row.
struct Capsule {
  float ax, ay, ux, uy, len;
  float invUx = 0.0f, invUy = 0.0f;  // 0: that direction is (nearly) along an axis

  void Prepare() {
    invUx = std::abs(ux) > 1e-6f ? 1.0f / ux : 0.0f;
    invUy = std::abs(uy) > 1e-6f ? 1.0f / uy : 0.0f;
  }
};

// The x extent on the row at height yc of the points within `rad` of the segment: the union
// of the two end discs and the band between them, whose union on one row is one interval
// (the shape is convex). lo > hi when the row misses it.
inline void RowExtent(const Capsule& c, float yc, float rad, float& lo, float& hi) {
  lo = 1e30f, hi = -1e30f;
  const float r2 = rad * rad;
  auto disc = [&](float cx, float cy) {
    float dy = yc - cy, h2 = r2 - dy * dy;
    if (h2 < 0.0f) return;
    float h = std::sqrt(h2);
    lo = std::min(lo, cx - h), hi = std::max(hi, cx + h);
  };
  disc(c.ax, c.ay);
  if (c.len <= 0.0f) return;
  disc(c.ax + c.ux * c.len, c.ay + c.uy * c.len);
  // The band, in x relative to a: 0 <= along <= len and |across| <= rad, both linear in x:
  // along = x·ux + dy·uy, across = dy·ux − x·uy.
  const float dy = yc - c.ay;
  float bl = -1e30f, bh = 1e30f;
  const float along = dy * c.uy, across = dy * c.ux;
  if (c.invUx != 0.0f) {
    float x0 = -along * c.invUx, x1 = (c.len - along) * c.invUx;
    if (x0 > x1) std::swap(x0, x1);
    bl = std::max(bl, x0), bh = std::min(bh, x1);
  } else if (along < 0.0f || along > c.len) {
    return;
  }
  if (c.invUy != 0.0f) {
    float x0 = (across - rad) * c.invUy, x1 = (across + rad) * c.invUy;
    if (x0 > x1) std::swap(x0, x1);
    bl = std::max(bl, x0), bh = std::min(bh, x1);
  } else if (across < -rad || across > rad) {
    return;
  }
  if (bl <= bh) lo = std::min(lo, c.ax + bl), hi = std::max(hi, c.ax + bh);
}

// Pixels whose centres lie in [lo, hi], as [first, end), kept near the clip.
inline void CentreSpan(float lo, float hi, int x0, int x1, int& first, int& end) {
  lo = std::clamp(lo, x0 - 2.0f, x1 + 2.0f), hi = std::clamp(hi, x0 - 2.0f, x1 + 2.0f);
  first = std::max(x0, Ceil(lo - 0.5f));
  end = std::min(x1, -Ceil(0.5f - hi) + 1);
}

}  // namespace

void SoftwareRasterizer::SetTarget(uint32_t* pixels, int w, int h, int pitch) {
  pixels_ = pixels;
  width_ = w;
  height_ = h;
  pitch_ = pitch;
}

void SoftwareRasterizer::Fill(Clip c, glm::u8vec4 col) {
  c.x0 = std::max(c.x0, 0), c.y0 = std::max(c.y0, 0);
  c.x1 = std::min(c.x1, width_), c.y1 = std::min(c.y1, height_);
  uint32_t p = Pack(col.r, col.g, col.b);
  for (int y = c.y0; y < c.y1; ++y) FillSpan(pixels_ + y * pitch_ + c.x0, c.x1 - c.x0, p);
}

void SoftwareRasterizer::DrawTriangles(const DrawVertex* v, const int* idx, int count,
                                       const Bitmap* tex, glm::vec2 offset, float scale,
                                       Clip clip) {
  if (!pixels_) return;
  clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, width_), clip.y1 = std::min(clip.y1, height_);
  if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;
  if (tex && tex->empty()) return;
  for (int i = 0; i + 2 < count; i += 3)
    Triangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], tex, offset, scale, clip);
}

void SoftwareRasterizer::Triangle(const DrawVertex& A, const DrawVertex& B, const DrawVertex& C,
                                  const Bitmap* tex, glm::vec2 offset, float scale,
                                  const Clip& clip) {
  if (!tex && A.color.a == 0 && B.color.a == 0 && C.color.a == 0) return;
  struct V {
    float x, y;
    const DrawVertex* d;
  };
  V p[3] = {{offset.x + A.position.x * scale, offset.y + A.position.y * scale, &A},
            {offset.x + B.position.x * scale, offset.y + B.position.y * scale, &B},
            {offset.x + C.position.x * scale, offset.y + C.position.y * scale, &C}};
  // Most triangles are small: reject those outside the clip (another band) before any setup.
  float yMin = std::min({p[0].y, p[1].y, p[2].y}), yMax = std::max({p[0].y, p[1].y, p[2].y});
  if (yMax < clip.y0 - 1 || yMin > clip.y1 + 1) return;
  auto less = [](const V& a, const V& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
  if (less(p[1], p[0])) std::swap(p[0], p[1]);
  if (less(p[2], p[1])) std::swap(p[1], p[2]);
  if (less(p[1], p[0])) std::swap(p[0], p[1]);
  float det = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
  if (!(std::abs(det) >= 1e-6f) || !std::isfinite(det)) return;  // flat, or NaN/inf corners
  // Clamped before converting: far-off or broken coordinates must not overflow an int.
  auto row = [&](float y) { return Ceil(std::clamp(y - 0.5f, clip.y0 - 2.0f, clip.y1 + 2.0f)); };
  int yStart = std::max(clip.y0, row(p[0].y));
  int yEnd = std::min(clip.y1, row(p[2].y));
  if (yStart >= yEnd) return;
  int yMid = row(p[1].y);

  // Edges as x at a row centre plus a step per row; the same edge gives the same x in both
  // triangles that share it, so neighbours neither gap nor overlap.
  auto slope = [](const V& a, const V& b) { return b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.0f; };
  const float sLong = slope(p[0], p[2]), sTop = slope(p[0], p[1]), sBottom = slope(p[1], p[2]);

  const bool sameRgb = A.color.r == B.color.r && A.color.r == C.color.r && A.color.g == B.color.g &&
                       A.color.g == C.color.g && A.color.b == B.color.b && A.color.b == C.color.b;
  const bool sameAlpha = A.color.a == B.color.a && A.color.a == C.color.a;
  const uint32_t ur = A.color.r, ug = A.color.g, ub = A.color.b;
  const uint32_t ua = A.color.a + (A.color.a > 127 ? 1 : 0);
  const uint32_t solid = Pack(ur, ug, ub);

  // Attribute planes (colour 0..255 and uv), value = v0 + ddx·(x − x0) + ddy·(y − y0).
  const int kAttrs = tex ? 6 : 4;
  float val[3][6];
  for (int k = 0; k < 3; ++k) {
    const DrawVertex& d = *p[k].d;
    val[k][0] = d.color.r, val[k][1] = d.color.g, val[k][2] = d.color.b, val[k][3] = d.color.a;
    val[k][4] = d.uv.x, val[k][5] = d.uv.y;
  }
  float ddx[6] = {}, ddy[6] = {};
  if (tex || !sameRgb || !sameAlpha) {
    float inv = 1.0f / det;
    // Edge fringes (one colour, alpha varying) need the alpha plane alone.
    for (int a = !tex && sameRgb ? 3 : 0; a < kAttrs; ++a) {
      float e1 = val[1][a] - val[0][a], e2 = val[2][a] - val[0][a];
      ddx[a] = (e1 * (p[2].y - p[0].y) - e2 * (p[1].y - p[0].y)) * inv;
      ddy[a] = (e2 * (p[1].x - p[0].x) - e1 * (p[2].x - p[0].x)) * inv;
    }
  }
  // Textures drawn at their own size or larger sample the nearest texel: the same look for
  // a quarter of the work; shrunk ones are filtered.
  const bool nearest =
      tex && std::abs(ddx[4] * tex->width) <= 1.05f && std::abs(ddy[4] * tex->width) <= 1.05f &&
      std::abs(ddx[5] * tex->height) <= 1.05f && std::abs(ddy[5] * tex->height) <= 1.05f;
  // Colour that changes only from row to row: each row is one colour.
  const bool rowFlat = !tex && !sameRgb && Fixed(ddx[0] * 65536.0f) == 0 &&
                       Fixed(ddx[1] * 65536.0f) == 0 && Fixed(ddx[2] * 65536.0f) == 0 &&
                       Fixed(ddx[3] * 65536.0f) == 0;
  // Which side the long edge is on: the middle vertex lies right of it when det > 0.
  const bool longLeft = det > 0;
  for (int y = yStart; y < yEnd; ++y) {
    float yc = y + 0.5f;
    float xLong = p[0].x + (yc - p[0].y) * sLong;
    float xShort = y < yMid ? p[0].x + (yc - p[0].y) * sTop : p[1].x + (yc - p[1].y) * sBottom;
    float xl = longLeft ? xLong : xShort, xr = longLeft ? xShort : xLong;
    // First pixel whose centre is at or right of the edge (the same rule on both sides).
    int xs = xl <= clip.x0 ? clip.x0 : CeilHalf(std::min(xl, static_cast<float>(clip.x1)));
    int xe = xr >= clip.x1 ? clip.x1 : CeilHalf(std::max(xr, static_cast<float>(clip.x0)));
    if (xe > clip.x1) xe = clip.x1;
    if (xs >= xe) continue;
    uint32_t* row = pixels_ + y * pitch_;
    if (!tex && sameRgb && sameAlpha) {
      if (ua >= 256)
        FillSpan(row + xs, xe - xs, solid);
      else
        for (int x = xs; x < xe; ++x) row[x] = Blend(row[x], ur, ug, ub, ua);
      continue;
    }
    float fx = xs + 0.5f - p[0].x, fy = yc - p[0].y;
    if (!tex && sameRgb) {
      // Edge fringes: one colour fading out; only alpha varies, in 16.16 fixed point.
      float a0 = val[0][3] + ddx[3] * fx + ddy[3] * fy;
      int32_t a = Fixed(a0 * 65536.0f), da = Fixed(ddx[3] * 65536.0f);
      for (int x = xs; x < xe; ++x, a += da) {
        int ai = std::clamp((a + 32768) >> 16, 0, 255);
        if (ai) row[x] = Blend(row[x], ur, ug, ub, static_cast<uint32_t>(ai + (ai > 127)));
      }
      continue;
    }
    // Colour 0..255 and texel coordinates stepped in 16.16 fixed point along the span.
    int32_t at[6], step[6];
    for (int a = 0; a < kAttrs; ++a) {
      float k = a < 4 ? 65536.0f : 65536.0f * (a == 4 ? tex->width : tex->height);
      at[a] = Fixed((val[0][a] + ddx[a] * fx + ddy[a] * fy) * k);
      step[a] = Fixed(ddx[a] * k);
    }
    auto ch = [](int32_t v) {
      return static_cast<uint32_t>(v < 0 ? 0 : v > (255 << 16) ? 255 : v >> 16);
    };
    if (!tex) {
      bool opaque = sameAlpha && ua >= 256;
      if (rowFlat) {
        // Vertical gradients (backgrounds, walls) hold one colour along a row.
        uint32_t r = ch(at[0]), g = ch(at[1]), b = ch(at[2]);
        if (opaque) {
          FillSpan(row + xs, xe - xs, Pack(r, g, b));
        } else if (uint32_t a = ch(at[3])) {
          for (int x = xs; x < xe; ++x) row[x] = Blend(row[x], r, g, b, a + (a > 127));
        }
        continue;
      }
      for (int x = xs; x < xe; ++x) {
        uint32_t r = ch(at[0]), g = ch(at[1]), b = ch(at[2]);
        if (opaque) {
          row[x] = Pack(r, g, b);
        } else {
          uint32_t a = ch(at[3]);
          if (a) row[x] = Blend(row[x], r, g, b, a + (a > 127));
        }
        for (int a = 0; a < 4; ++a) at[a] += step[a];
      }
      continue;
    }
    if (nearest) {
      const uint8_t* base = tex->rgba.data();
      const int tw = tex->width - 1, th = tex->height - 1;
      if (sameRgb && sameAlpha) {
        // One tint over the whole triangle (sprites, icons): only the texel coordinates step.
        const uint32_t ta = A.color.a;
        const bool white = ur == 255 && ug == 255 && ub == 255 && ta == 255;
        auto put = [&](uint32_t& dst, const uint8_t* t) {
          if (white) {
            if (t[3]) dst = Blend(dst, t[0], t[1], t[2], t[3] + (t[3] > 127));
            return;
          }
          uint32_t a = (ta * t[3] + 127) / 255;
          if (a) dst = Blend(dst, ur * t[0] / 255, ug * t[1] / 255, ub * t[2] / 255, a + (a > 127));
        };
        if (step[5] == 0) {
          // Upright quads (nearly all sprites) read one texel row along the span; the column
          // needs no clamping when both ends are inside.
          const int ty = std::clamp(at[5] >> 16, 0, th);
          const uint8_t* texRow = base + static_cast<size_t>(ty) * tex->width * 4;
          const int64_t last =
              static_cast<int64_t>(at[4]) + static_cast<int64_t>(step[4]) * (xe - 1 - xs);
          if (at[4] >= 0 && last >= 0 && (at[4] >> 16) <= tw && (last >> 16) <= tw) {
            for (int x = xs; x < xe; ++x, at[4] += step[4]) put(row[x], texRow + (at[4] >> 16) * 4);
          } else {
            for (int x = xs; x < xe; ++x, at[4] += step[4])
              put(row[x], texRow + std::clamp(at[4] >> 16, 0, tw) * 4);
          }
          continue;
        }
        for (int x = xs; x < xe; ++x, at[4] += step[4], at[5] += step[5]) {
          int tx = std::clamp(at[4] >> 16, 0, tw), ty = std::clamp(at[5] >> 16, 0, th);
          put(row[x], base + (static_cast<size_t>(ty) * tex->width + tx) * 4);
        }
        continue;
      }
      for (int x = xs; x < xe; ++x) {
        int tx = std::clamp(at[4] >> 16, 0, tw), ty = std::clamp(at[5] >> 16, 0, th);
        const uint8_t* t = base + (static_cast<size_t>(ty) * tex->width + tx) * 4;
        uint32_t a = (ch(at[3]) * t[3] + 127) / 255;
        if (a)
          row[x] = Blend(row[x], ch(at[0]) * t[0] / 255, ch(at[1]) * t[1] / 255,
                         ch(at[2]) * t[2] / 255, a + (a > 127));
        for (int k = 0; k < 6; ++k) at[k] += step[k];
      }
      continue;
    }
    if (step[5] == 0 && sameRgb && sameAlpha) {
      // Shrunk upright sprites, one tint: the two texel rows and their weight hold along the
      // span, and the tint is one colour.
      const TexelRows rows(*tex, at[5]);
      const uint32_t ta = A.color.a;
      for (int x = xs; x < xe; ++x, at[4] += step[4]) {
        Texel s = rows.Sample(at[4]);
        uint32_t a = (ta * s.a + 127) / 255;
        if (a)
          row[x] = Blend(row[x], ur * s.r / 255, ug * s.g / 255, ub * s.b / 255, a + (a > 127));
      }
      continue;
    }
    for (int x = xs; x < xe; ++x) {
      Texel s = Bilinear(*tex, at[4], at[5]);
      uint32_t a = (ch(at[3]) * s.a + 127) / 255;
      if (a)
        row[x] = Blend(row[x], ch(at[0]) * s.r / 255, ch(at[1]) * s.g / 255, ch(at[2]) * s.b / 255,
                       a + (a > 127));
      for (int k = 0; k < 6; ++k) at[k] += step[k];
    }
  }
}

void SoftwareRasterizer::DrawRounds(const DrawRound* rounds, int count, glm::vec2 offset,
                                    float scale, Clip clip) {
  if (!pixels_) return;
  clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, width_), clip.y1 = std::min(clip.y1, height_);
  if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;
  for (int i = 0; i < count; ++i) Round(rounds[i], offset, scale, clip);
}

void SoftwareRasterizer::Round(const DrawRound& s, glm::vec2 offset, float scale,
                               const Clip& clip) {
  if (s.color.a == 0) return;
  const float ax = offset.x + s.a.x * scale, ay = offset.y + s.a.y * scale;
  const float bx = offset.x + s.b.x * scale, by = offset.y + s.b.y * scale;
  const float radius = s.radius * scale;
  if (!(radius > 0.0f) || !std::isfinite(ax + ay + bx + by + radius)) return;
  // The fringe is the pixel across the edge: coverage 1 at radius − ½, 0 at radius + ½.
  const float outer = s.fringe ? radius + 0.5f : radius;
  const float inner = s.fringe ? radius - 0.5f : radius;
  const float top = std::min(ay, by) - outer, bottom = std::max(ay, by) + outer;
  auto row = [&](float y) { return Ceil(std::clamp(y - 0.5f, clip.y0 - 2.0f, clip.y1 + 2.0f)); };
  const int yStart = std::max(clip.y0, row(top));
  const int yEnd =
      std::min(clip.y1, -Ceil(0.5f - std::clamp(bottom, clip.y0 - 2.0f, clip.y1 + 2.0f)) + 1);
  if (yStart >= yEnd) return;
  Capsule c{ax, ay, 1.0f, 0.0f, 0.0f};
  const float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
  if (len > 1e-3f) c.ux = dx / len, c.uy = dy / len, c.len = len;
  c.Prepare();

  const uint32_t ur = s.color.r, ug = s.color.g, ub = s.color.b, A = s.color.a;
  const uint32_t ua = A + (A > 127 ? 1 : 0);
  const uint32_t solid = Pack(ur, ug, ub);
  const float alpha = static_cast<float>(A);
  for (int y = yStart; y < yEnd; ++y) {
    const float yc = y + 0.5f;
    float lo, hi;
    RowExtent(c, yc, outer, lo, hi);
    if (lo > hi) continue;
    int os, oe;
    CentreSpan(lo, hi, clip.x0, clip.x1, os, oe);
    if (os >= oe) continue;
    int is = oe, ie = oe;  // the part fully covered
    if (s.fringe && inner > 0.0f) {
      RowExtent(c, yc, inner, lo, hi);
      if (lo <= hi) {
        CentreSpan(lo, hi, clip.x0, clip.x1, is, ie);
        is = std::clamp(is, os, oe), ie = std::clamp(ie, is, oe);
      }
    }
    uint32_t* px = pixels_ + y * pitch_;
    if (!s.fringe) is = os, ie = oe;  // a hard edge: the whole span
    if (is < ie) {
      if (ua >= 256)
        FillSpan(px + is, ie - is, solid);
      else
        for (int x = is; x < ie; ++x) px[x] = Blend(px[x], ur, ug, ub, ua);
    }
    if (!s.fringe) continue;
    const float qy = yc - ay;
    auto edge = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        if (px[x] == solid) continue;  // the same ink underneath: blending changes nothing
        const float qx = x + 0.5f - ax;
        const float t = std::clamp(qx * c.ux + qy * c.uy, 0.0f, c.len);
        const float ex = qx - t * c.ux, ey = qy - t * c.uy;
        const float cover = outer - std::sqrt(ex * ex + ey * ey);
        if (cover <= 0.0f) continue;
        const int a = std::min(255, static_cast<int>(std::min(cover, 1.0f) * alpha + 0.5f));
        if (a) px[x] = Blend(px[x], ur, ug, ub, static_cast<uint32_t>(a + (a > 127)));
      }
    };
    if (is >= ie) {
      edge(os, oe);
    } else {
      edge(os, is);
      edge(ie, oe);
    }
  }
}

void SoftwareRasterizer::DrawImage(const Bitmap& img, glm::vec2 mn, glm::vec2 mx, glm::vec4 tint,
                                   Clip clip) {
  if (img.empty() || !pixels_ || mx.x <= mn.x || mx.y <= mn.y) return;
  glm::u8vec4 c(static_cast<uint8_t>(std::clamp(tint.r, 0.f, 1.f) * 255),
                static_cast<uint8_t>(std::clamp(tint.g, 0.f, 1.f) * 255),
                static_cast<uint8_t>(std::clamp(tint.b, 0.f, 1.f) * 255),
                static_cast<uint8_t>(std::clamp(tint.a, 0.f, 1.f) * 255));
  const DrawVertex quad[4] = {
      {mn, c, {0, 0}}, {{mx.x, mn.y}, c, {1, 0}}, {mx, c, {1, 1}}, {{mn.x, mx.y}, c, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // Text drawn at its own size: sample texel centres one to one.
  if (std::abs((mx.x - mn.x) - img.width) < 0.01f && std::abs((mx.y - mn.y) - img.height) < 0.01f) {
    int ox = static_cast<int>(std::lround(mn.x)), oy = static_cast<int>(std::lround(mn.y));
    int x0 = std::max({clip.x0, ox, 0}), y0 = std::max({clip.y0, oy, 0});
    int x1 = std::min({clip.x1, ox + img.width, width_}),
        y1 = std::min({clip.y1, oy + img.height, height_});
    uint32_t ta = c.a;
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = pixels_ + y * pitch_;
      const uint8_t* src = &img.rgba[(static_cast<size_t>(y - oy) * img.width + (x0 - ox)) * 4];
      for (int x = x0; x < x1; ++x, src += 4) {
        uint32_t a = (src[3] * ta + 127) / 255;
        if (!a) continue;
        row[x] = Blend(row[x], src[0] * c.r / 255, src[1] * c.g / 255, src[2] * c.b / 255,
                       a + (a > 127));
      }
    }
    return;
  }
  DrawTriangles(quad, idx, 6, &img, {0, 0}, 1.0f, clip);
}

}  // namespace engine
