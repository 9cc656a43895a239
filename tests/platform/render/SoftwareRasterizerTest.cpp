#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"
#include "platform/render/SoftwareRasterizer.h"

using namespace engine;

namespace {

struct Canvas {
  int w = 16, h = 16;
  // Opaque black, with red in bits 16 to 23. The 256 must stay w * h, because the rasteriser gets
  // only a pointer and the sizes.
  std::vector<uint32_t> px = std::vector<uint32_t>(256, 0xFF000000u);
  SoftwareRasterizer r;
  Canvas() { r.SetTarget(px.data(), w, h, w); }
  void Draw(const DrawList& l, const Bitmap* tex = nullptr,
            SoftwareRasterizer::Clip clip = {0, 0, 16, 16}) {
    // A clip stored in the command itself is not looked at; the clip argument applies to the whole
    // list.
    for (const DrawCommand& c : l.commands)
      r.DrawTriangles(l.vertices.data(), l.indices.data() + c.firstIndex, c.indexCount, tex, {0, 0},
                      1.0f, clip);
  }
  uint32_t red(int x, int y) const { return (px[y * w + x] >> 16) & 0xFF; }
  int Count(uint32_t minRed) const {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += red(x, y) >= minRed;
    return n;
  }
};

DrawList Quad(glm::vec2 mn, glm::vec2 mx, glm::u8vec4 c, glm::vec2 uv0 = {0, 0},
              glm::vec2 uv1 = {1, 1}) {
  DrawList l;
  int b = l.BeginMesh();
  l.AddVertex(mn, c, uv0);
  l.AddVertex({mx.x, mn.y}, c, {uv1.x, uv0.y});
  l.AddVertex(mx, c, uv1);
  l.AddVertex({mn.x, mx.y}, c, {uv0.x, uv1.y});
  l.AddTriangle(b, b + 1, b + 2);
  l.AddTriangle(b, b + 2, b + 3);
  return l;
}

}  // namespace

TEST(SoftwareRasterizer, PixelCentresDecideCoverageAndSharedEdgesBlendOnce) {
  struct Case {
    glm::vec2 mn, mx;
    int pixels;
  };
  // A pixel is covered when its centre, at x + 0.5, lies inside. From 1.4 to 5.4 the centres are
  // 1.5 to 4.5, four on each axis, so 16 pixels; from 2 to 2.4 there is none, so the sliver
  // vanishes. The target cuts the last ones: 10 to 40 leaves 6 by 6.
  const Case cases[] = {{{1, 1}, {5, 5}, 16},
                        {{1.4f, 1.4f}, {5.4f, 5.4f}, 16},
                        {{1.6f, 1.6f}, {5.6f, 5.6f}, 16},
                        {{2, 2}, {2.4f, 9}, 0},
                        {{-4, -4}, {3, 3}, 9},
                        {{10, 10}, {40, 40}, 36},
                        {{0, 0}, {16, 16}, 256}};
  for (const Case& c : cases) {
    Canvas cv;
    cv.Draw(Quad(c.mn, c.mx, {255, 0, 0, 255}));
    EXPECT_EQ(cv.Count(255), c.pixels) << c.mn.x << "," << c.mn.y;
  }
  // Half-transparent red over black: the diagonal shared by the two triangles is not drawn
  // twice, so every covered pixel has the same colour.
  Canvas cv;
  // One blend of alpha 128 over black gives about 128; a second one on the diagonal would give
  // about 192.
  cv.Draw(Quad({0, 0}, {16, 16}, {255, 0, 0, 128}));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_NEAR(static_cast<int>(cv.red(x, y)), 128, 1) << x << "," << y;
}

// Vertical gradients fill each row with one colour; others still vary along the row.
TEST(SoftwareRasterizer, GradientsFollowTheirCorners) {
  for (int alpha : {255, 128}) {
    for (bool vertical : {true, false}) {
      DrawList l;
      int b = l.BeginMesh();
      const glm::u8vec4 dark{0, 0, 0, static_cast<uint8_t>(alpha)},
          red{255, 0, 0, static_cast<uint8_t>(alpha)};
      l.AddVertex({0, 0}, dark);
      l.AddVertex({16, 0}, vertical ? dark : red);
      l.AddVertex({16, 16}, red);
      l.AddVertex({0, 16}, vertical ? red : dark);
      l.AddTriangle(b, b + 1, b + 2);
      l.AddTriangle(b, b + 2, b + 3);
      Canvas cv;
      cv.Draw(l);
      const int full = alpha == 255 ? 255 : 128;
      for (int i = 0; i < 16; ++i) {
        // Along the gradient: from dark to red in steps of a sixteenth.
        const int expect = (2 * i + 1) * full / 32;
        const uint32_t at = vertical ? cv.red(7, i) : cv.red(i, 7);
        EXPECT_NEAR(static_cast<int>(at), expect, 2) << alpha << (vertical ? " v " : " h ") << i;
        // Across it: the same colour.
        for (int j = 0; j < 16; ++j)
          ASSERT_EQ(vertical ? cv.red(j, i) : cv.red(i, j), at) << alpha << " " << i << "," << j;
      }
    }
  }
}

TEST(SoftwareRasterizer, ClipsAndIgnoresBrokenTriangles) {
  Canvas cv;
  // The clip is min x, min y, max x, max y with the far sides left out: 4 columns by 8 rows.
  cv.Draw(Quad({0, 0}, {16, 16}, {255, 0, 0, 255}), nullptr, {4, 4, 8, 12});
  EXPECT_EQ(cv.Count(255), 4 * 8);
  EXPECT_EQ(cv.red(3, 5), 0u);

  const float nan = std::numeric_limits<float>::quiet_NaN(),
              inf = std::numeric_limits<float>::infinity();
  const glm::vec2 broken[][3] = {{{nan, 0}, {5, 5}, {0, 5}},
                                 {{0, 0}, {inf, 5}, {0, 5}},
                                 {{-1e30f, -1e30f}, {1e30f, 0}, {0, 1e30f}},
                                 {{2, 2}, {2, 2}, {2, 2}},
                                 {{0, 0}, {8, 8}, {16, 16}}};
  for (auto& t : broken) {
    Canvas c2;
    DrawList l;
    int b = l.BeginMesh();
    for (auto& p : t) l.AddVertex(p, {255, 0, 0, 255});
    l.AddTriangle(b, b + 1, b + 2);
    c2.Draw(l);  // never writes outside the buffer; a huge one may fill it, a flat one nothing
    // Picks the two triangles without area, three equal points and three on one line, since only
    // they have a known count.
    if (t[0] == t[1] || t[2] == glm::vec2(16, 16)) {
      EXPECT_EQ(c2.Count(1), 0);
    }
  }
}

TEST(SoftwareRasterizer, TexturesSampleTheirTexelsTintedByTheVertexColour) {
  Bitmap tex;
  tex.width = 2;
  tex.height = 2;
  tex.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
  Canvas cv;
  cv.Draw(Quad({0, 0}, {2, 2}, {255, 255, 255, 255}), &tex);  // one texel a pixel: nearest
  EXPECT_EQ(cv.px[0] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(cv.px[1] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(cv.px[16] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(cv.px[17] & 0xFFFFFF, 0x000000u);  // a transparent texel leaves black
  Canvas tinted;
  tinted.Draw(Quad({0, 0}, {2, 2}, {255, 255, 255, 128}), &tex);
  EXPECT_NEAR(static_cast<int>(tinted.red(0, 0)), 128, 1);
  // Shrunk to one pixel, the filter averages what is opaque.
  Canvas small;
  // The red, green and blue texels are opaque and the fourth is not, so an even average leaves
  // each channel near 255 / 4 = 64. Taking a single texel would leave at least two channels at 0.
  small.Draw(Quad({0, 0}, {1, 1}, {255, 255, 255, 255}), &tex);
  uint32_t p = small.px[0];
  EXPECT_GT((p >> 16) & 0xFF, 40u);
  EXPECT_GT((p >> 8) & 0xFF, 40u);
  EXPECT_GT(p & 0xFF, 40u);
}

namespace {

// A 64×64 grey canvas, for comparing a shape filled whole with its tessellated triangles.
struct Board {
  static constexpr int kSide = 64;
  std::vector<uint32_t> px = std::vector<uint32_t>(kSide * kSide, 0xFF404040u);
  SoftwareRasterizer r;
  Board() { r.SetTarget(px.data(), kSide, kSide, kSide); }
  int channel(int i, int shift) const { return (px[i] >> shift) & 0xFF; }
};

void DrawTessellated(Board& b, const DrawRound& s, float scale) {
  DrawList l;
  Painter p(l, 1.0f / scale);
  p.FillCapsule(s.a, s.b, s.radius, glm::vec4(s.color) / 255.0f, s.fringe);
  for (const DrawCommand& c : l.commands)
    b.r.DrawTriangles(l.vertices.data(), l.indices.data() + c.firstIndex, c.indexCount, nullptr,
                      {0, 0}, scale, {0, 0, Board::kSide, Board::kSide});
}

}  // namespace

// Discs and capsules filled whole look like the painter's fans and fringes: the same pixels
// inside, the edge within a fraction of a pixel, and the same amount of ink overall.
TEST(SoftwareRasterizer, RoundsMatchTheirTessellatedShapes) {
  struct Case {
    const char* name;
    DrawRound shape;
    float scale;
  };
  const Case cases[] = {
      {"disc", {{30, 31}, {30, 31}, 12.3f, {200, 40, 90, 255}, true}, 1.0f},
      {"diagonal capsule", {{10, 12}, {50, 47}, 5.2f, {20, 220, 60, 255}, true}, 1.0f},
      {"level capsule", {{8, 20.5f}, {56, 20.5f}, 3.0f, {250, 250, 10, 255}, true}, 1.0f},
      {"upright capsule", {{33.3f, 6}, {33.3f, 58}, 4.4f, {10, 90, 250, 255}, true}, 1.0f},
      {"hard edge", {{14, 40}, {44, 30}, 6.0f, {240, 120, 0, 255}, false}, 1.0f},
      {"translucent", {{32, 32}, {40, 20}, 9.0f, {255, 255, 255, 110}, true}, 1.0f},
      {"scaled", {{40, 60}, {80, 70}, 10.0f, {90, 0, 200, 255}, true}, 0.5f},
      {"dot", {{20.2f, 20.7f}, {20.2f, 20.7f}, 0.6f, {255, 0, 0, 255}, true}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board whole, fan;
    whole.r.DrawRounds(&c.shape, 1, {0, 0}, c.scale, {0, 0, Board::kSide, Board::kSide});
    DrawTessellated(fan, c.shape, c.scale);
    long sumWhole = 0, sumFan = 0, worst = 0, changed = 0;
    for (int i = 0; i < Board::kSide * Board::kSide; ++i)
      for (int shift : {0, 8, 16}) {
        int a = whole.channel(i, shift), b = fan.channel(i, shift);
        sumWhole += a, sumFan += b;
        worst = std::max<long>(worst, std::abs(a - b));
        changed += a != 0x40;
      }
    EXPECT_GT(changed, 0);
    // The polygon's chords lie up to half a pixel inside the circle.
    const float radius = c.shape.radius * c.scale;
    const float edge = (glm::distance(c.shape.a, c.shape.b) * c.scale + 3.2f * radius) * 3 * 255;
    EXPECT_LT(std::abs(sumWhole - sumFan), static_cast<long>(0.5f * edge + 3 * 255)) << sumWhole;
    if (c.shape.fringe) EXPECT_LE(worst, 150);
  }
}

// Nothing outside the clip, no pixel for broken shapes, and a fringe laid over ink of its own
// colour leaves that ink as it is.
TEST(SoftwareRasterizer, RoundsClipIgnoreBrokenShapesAndKeepTheirOwnInk) {
  Board b;
  const float inf = std::numeric_limits<float>::infinity();
  const DrawRound shapes[] = {
      {{32, 32}, {32, 32}, 40.0f, {255, 0, 0, 255}, true},
      {{NAN, 3}, {5, 5}, 4.0f, {0, 255, 0, 255}, true},
      {{3, 3}, {inf, 5}, 4.0f, {0, 255, 0, 255}, true},
      {{3, 3}, {5, 5}, -2.0f, {0, 255, 0, 255}, true},
      {{3, 3}, {5, 5}, 1e30f, {0, 255, 0, 255}, false},
  };
  b.r.DrawRounds(shapes, 2, {0, 0}, 1.0f, {10, 12, 30, 40});
  for (int y = 0; y < Board::kSide; ++y)
    for (int x = 0; x < Board::kSide; ++x) {
      bool inside = x >= 10 && x < 30 && y >= 12 && y < 40;
      EXPECT_EQ(b.px[y * Board::kSide + x], inside ? 0xFFFF0000u : 0xFF404040u) << x << "," << y;
    }
  b.r.DrawRounds(shapes + 2, 2, {0, 0}, 1.0f, {0, 0, 64, 64});
  EXPECT_EQ(b.px[0], 0xFF404040u);
  b.r.DrawRounds(shapes + 4, 1, {0, 0}, 1.0f, {0, 0, 64, 64});
  EXPECT_EQ(b.px[63 * 64 + 63], 0xFF00FF00u);  // a huge radius covers all, without overflow

  // Two ink segments meeting at a joint: the second one's fringe changes no ink pixel.
  Board joint;
  const DrawRound first{{10, 30}, {32, 30}, 4.0f, {30, 30, 50, 255}, true};
  const DrawRound second{{32, 30}, {50, 14}, 4.0f, {30, 30, 50, 255}, true};
  joint.r.DrawRounds(&first, 1, {0, 0}, 1.0f, {0, 0, 64, 64});
  std::vector<uint32_t> before = joint.px;
  joint.r.DrawRounds(&second, 1, {0, 0}, 1.0f, {0, 0, 64, 64});
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] == 0xFF1E1E32u) EXPECT_EQ(joint.px[i], before[i]) << i;
}
