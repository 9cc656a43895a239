#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"

using namespace engine;

namespace {

// Area covered by the triangles of a list, counting only fully opaque corners' triangles.
float OpaqueArea(const DrawList& l) {
  float a = 0;
  for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
    const DrawVertex& p = l.vertices[l.indices[i]];
    const DrawVertex& q = l.vertices[l.indices[i + 1]];
    const DrawVertex& r = l.vertices[l.indices[i + 2]];
    if (p.color.a == 0 || q.color.a == 0 || r.color.a == 0) continue;
    a += std::abs((q.position.x - p.position.x) * (r.position.y - p.position.y) -
                  (r.position.x - p.position.x) * (q.position.y - p.position.y)) *
         0.5f;
  }
  return a;
}

}  // namespace

TEST(Painter, FilledImagesCoverTheirFillAmount) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f},  {FillMethod::Horizontal, 1, true, 0.7f},
      {FillMethod::Vertical, 0, true, 0.5f},    {FillMethod::Vertical, 1, true, 0.25f},
      {FillMethod::Radial360, 0, true, 0.25f},  {FillMethod::Radial360, 2, false, 0.5f},
      {FillMethod::Radial360, 1, true, 0.875f}, {FillMethod::Radial360, 3, true, 1.0f},
      {FillMethod::Radial180, 0, true, 0.5f},   {FillMethod::Radial180, 3, false, 1.0f},
      {FillMethod::Radial90, 0, true, 0.5f},    {FillMethod::Radial90, 2, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
    DrawList list;
    Painter p(list);
    // A square, and amounts whose sweeps end on a corner or an edge's middle, where the area
    // is that share of the square by symmetry.
    p.Filled({100, 100}, {300, 300}, TextureRef{"coin", "", 200}, glm::vec4(1), c.method, c.origin,
             c.amount, c.clockwise);
    EXPECT_NEAR(OpaqueArea(list), 200 * 200 * c.amount, 200 * 200 * 0.002f);
    for (const DrawVertex& v : list.vertices) {
      EXPECT_GE(v.position.x, 100 - 1e-3f);
      EXPECT_LE(v.position.x, 300 + 1e-3f);
      EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 200, 1e-4f);  // uvs follow the rectangle
    }
  }
  DrawList none;
  Painter(none).Filled({0, 0}, {10, 10}, {}, glm::vec4(1), FillMethod::Radial360, 0, 0.0f, true);
  EXPECT_TRUE(none.indices.empty());
}

TEST(Painter, RadialFillStartsAtItsOriginAndTurnsItsWay) {
  // A quarter from the top, clockwise, fills the top-right quadrant (screen y down).
  DrawList list;
  Painter p(list);
  p.Filled({0, 0}, {100, 100}, {}, glm::vec4(1), FillMethod::Radial360, 2, 0.25f, true);
  for (const DrawVertex& v : list.vertices) {
    EXPECT_GE(v.position.x, 50 - 1e-3f);
    EXPECT_LE(v.position.y, 50 + 1e-3f);
  }
}

TEST(Painter, FillsGetAFadingFringeAndKeepTheirArea) {
  DrawList list;
  Painter p(list, 2.0f);  // half-resolution output: a two-pixel fringe
  p.FillCircle({0, 0}, 50, glm::vec4(1, 0, 0, 1));
  ASSERT_FALSE(list.vertices.empty());
  int clear = 0;
  float maxR = 0;
  for (const DrawVertex& v : list.vertices) {
    if (v.color.a == 0) ++clear, maxR = std::max(maxR, glm::length(v.position));
  }
  EXPECT_EQ(clear * 2, static_cast<int>(list.vertices.size()));
  EXPECT_NEAR(maxR, 51.0f, 0.2f);
  // The solid part ends half the fringe inside the edge.
  EXPECT_NEAR(OpaqueArea(list), 3.14159f * 49 * 49, 3.14159f * 49 * 49 * 0.01f);

  // A soft fill spreads its fringe both ways without folding over on a flat ellipse.
  DrawList soft;
  Painter ps(soft);
  ps.FillEllipse({0, 0}, {100, 10}, 0, glm::vec4(1), 30);
  for (const DrawVertex& v : soft.vertices)
    if (v.color.a > 0) {
      EXPECT_LE(std::abs(v.position.y), 10.0f);
    }
}

TEST(Painter, ConcavePolygonsFillOnlyTheirInside) {
  DrawList list;
  Painter p(list);
  const glm::vec2 ell[] = {{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}};
  p.FillPolygon(ell, glm::vec4(1));
  // Half a pixel of fringe inside a 400-pixel outline.
  EXPECT_NEAR(OpaqueArea(list), 100 * 30 + 30 * 70 - 400 * 0.5f, 10.0f);
}

TEST(Painter, NineSliceKeepsBordersAndShrinksThemToFit) {
  DrawList list;
  Painter p(list);
  p.Sliced({0, 0}, {300, 100}, TextureRef{"panel", "", 96}, {20, 10, 30, 40},
           {0.2f, 0.1f, 0.3f, 0.4f}, glm::vec4(1));
  ASSERT_EQ(list.vertices.size(), 16u);
  // Columns at 0, left, width-right, width; rows from the top: 0, top, height-bottom, height.
  EXPECT_FLOAT_EQ(list.vertices[1].position.x, 20);
  EXPECT_FLOAT_EQ(list.vertices[2].position.x, 270);
  EXPECT_FLOAT_EQ(list.vertices[4].position.y, 40);
  EXPECT_FLOAT_EQ(list.vertices[8].position.y, 90);
  EXPECT_FLOAT_EQ(list.vertices[4].uv.y, 0.4f);
  EXPECT_FLOAT_EQ(list.vertices[8].uv.y, 0.9f);
  EXPECT_EQ(list.indices.size(), 9u * 6u);

  DrawList small;
  Painter(small).Sliced({0, 0}, {25, 100}, {}, {20, 0, 30, 0}, {0.2f, 0, 0.3f, 0}, glm::vec4(1));
  EXPECT_FLOAT_EQ(small.vertices[1].position.x, 10);  // 20 of 50 across 25
}

TEST(DrawList, MeshesShareCommandsUntilTextureTextOrClipChanges) {
  DrawList list;
  Painter p(list);
  p.FillRect({0, 0}, {10, 10}, glm::vec4(1));
  p.FillCircle({5, 5}, 3, glm::vec4(1));
  EXPECT_EQ(list.commands.size(), 1u);
  p.Textured({0, 0}, {10, 10}, TextureRef{"coin", "", 10}, glm::vec4(1));
  p.Textured({20, 0}, {30, 10}, TextureRef{"coin", "", 10}, glm::vec4(1));
  EXPECT_EQ(list.commands.size(), 2u);
  TextItem t;
  t.text = "42";
  p.Text(t);
  p.FillRect({0, 0}, {1, 1}, glm::vec4(1));
  EXPECT_EQ(list.commands.size(), 4u);
  list.PushClip({{0, 0}, {5, 5}});
  list.PushClip({{2, 2}, {50, 50}});  // nested clips intersect
  p.FillRect({0, 0}, {1, 1}, glm::vec4(1));
  ASSERT_EQ(list.commands.size(), 5u);
  EXPECT_EQ(list.commands.back().clip->min, glm::vec2(2, 2));
  EXPECT_EQ(list.commands.back().clip->max, glm::vec2(5, 5));
  list.PopClip();
  list.PopClip();
  EXPECT_FALSE(list.currentClip());
  int total = 0;
  for (const DrawCommand& c : list.commands) total += c.indexCount;
  EXPECT_EQ(total, static_cast<int>(list.indices.size()));
  p.Text(TextItem{});  // empty text draws nothing
  EXPECT_EQ(list.commands.size(), 5u);
}

// Segments follow the size on screen: the flat of each chord stays within half an output
// pixel at every scale, so cutting the count for small shapes never shows as corners.
TEST(Painter, CircleSegmentsKeepTheChordWithinHalfAnOutputPixel) {
  for (float aa : {0.5f, 1.0f, 2.0f}) {
    DrawList list;
    Painter p(list, aa);
    for (float r : {0.3f, 0.8f, 1.2f, 1.7f, 2.5f, 4.0f, 9.0f, 30.0f, 120.0f}) {
      int n = p.CircleSegments(r);
      float sag = r / aa * (1.0f - std::cos(3.14159265f / n));
      EXPECT_LE(sag, 0.5f + 1e-4f) << "aa " << aa << " radius " << r << " segments " << n;
      EXPECT_GE(n, 6);
    }
  }
}

// Circles and capsules drawn one after another each get their own outline, centred where
// asked (they share a reused point buffer).
TEST(Painter, ConsecutiveCapsulesAndCirclesKeepTheirOwnPoints) {
  DrawList list;
  Painter p(list);
  p.FillCapsule({0, 0}, {0, 40}, 6, glm::vec4(1), false);
  size_t first = list.vertices.size();
  p.FillCircle({100, 100}, 3, glm::vec4(1));
  p.FillCapsule({200, 0}, {200, 0}, 5, glm::vec4(1), false);  // a dot: drawn as a circle
  auto expected = p.CapsulePoints({0, 0}, {0, 40}, 6);
  ASSERT_EQ(first, expected.size());
  for (size_t i = 0; i < first; ++i) {
    EXPECT_NEAR(list.vertices[i].position.x, expected[i].x, 1e-4f);
    EXPECT_NEAR(list.vertices[i].position.y, expected[i].y, 1e-4f);
  }
  size_t dot = 0;
  for (size_t i = first; i < list.vertices.size(); ++i) {
    glm::vec2 q = list.vertices[i].position;
    if (q.x > 150) {
      EXPECT_NEAR(glm::distance(q, glm::vec2(200, 0)), 5.0f, 1e-3f);
      ++dot;
    } else {
      EXPECT_LT(glm::distance(q, glm::vec2(100, 100)), 4.0f);
    }
  }
  EXPECT_EQ(dot, static_cast<size_t>(p.CircleSegments(5)));
}

// Stick figures hand their discs and capsules over whole, only to a list whose back end takes
// them; feathered circles and every other shape stay triangles.
TEST(Painter, RoundShapesGoWholeOnlyWhereTheListTakesThem) {
  for (bool accepts : {false, true}) {
    SCOPED_TRACE(accepts);
    DrawList list;
    list.acceptsRounds = accepts;
    Painter p(list, 0.5f);
    p.FillCircle({10, 10}, 4, glm::vec4(1, 0, 0, 1));
    {
      Painter::RoundShapes whole(p);
      p.FillCircle({10, 10}, 4, glm::vec4(1, 0, 0, 1));
      p.FillCircleInner({10, 10}, 3, glm::vec4(0, 1, 0, 1));
      p.FillCapsule({0, 0}, {5, 9}, 2, glm::vec4(0, 0, 1, 0.5f), false);
      p.FillCircle({10, 10}, 4, glm::vec4(1, 0, 0, 0));           // invisible: nothing
      p.FillCircle({30, 30}, 8, glm::vec4(0, 0, 0, 0.3f), 6.0f);  // a soft shadow
      p.FillRect({0, 0}, {4, 4}, glm::vec4(1));
    }
    p.FillCapsule({0, 0}, {5, 9}, 2, glm::vec4(0, 0, 1, 1));
    ASSERT_EQ(list.rounds.size(), accepts ? 3u : 0u);
    if (accepts) {
      EXPECT_EQ(list.rounds[0].color, glm::u8vec4(255, 0, 0, 255));
      EXPECT_TRUE(list.rounds[0].fringe);
      EXPECT_FALSE(list.rounds[1].fringe);
      EXPECT_EQ(list.rounds[2].b, glm::vec2(5, 9));
      EXPECT_EQ(list.rounds[2].color.a, 128);
      // Painter's order: triangles, one run of rounds, triangles.
      ASSERT_EQ(list.commands.size(), 3u);
      EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Round);
      EXPECT_EQ(list.commands[1].indexCount, 3);
    } else {
      for (const DrawCommand& c : list.commands) EXPECT_EQ(c.kind, DrawCommand::Kind::Mesh);
    }
  }
}
