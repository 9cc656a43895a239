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
  std::vector<uint32_t> px = std::vector<uint32_t>(256, 0xFF000000u);
  SoftwareRasterizer r;
  Canvas() { r.SetTarget(px.data(), w, h, w); }
  void Draw(const DrawList& l, const Bitmap* tex = nullptr,
            SoftwareRasterizer::Clip clip = {0, 0, 16, 16}) {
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
  small.Draw(Quad({0, 0}, {1, 1}, {255, 255, 255, 255}), &tex);
  uint32_t p = small.px[0];
  EXPECT_GT((p >> 16) & 0xFF, 40u);
  EXPECT_GT((p >> 8) & 0xFF, 40u);
  EXPECT_GT(p & 0xFF, 40u);
}
