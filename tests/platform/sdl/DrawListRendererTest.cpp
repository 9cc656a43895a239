/*
 * Draws lists of triangles and rounds through DrawListRenderer into an SDL surface in memory and
 * compares the pixels with a second way of drawing the same picture. One test replays a generated
 * list command by command through a single SoftwareRasterizer and wants equal colours from the CPU
 * mode. The other paints one small scene twice, with rounds kept whole and with rounds as
 * triangles, and compares the two lists in both modes. Both sides of each comparison are made in
 * the same run.
 */
#include <vector>

#include "SdlTestSupport.h"
#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/sdl/DrawListRenderer.h"

using namespace engine;

namespace {

// A fixed scatter of shapes that cross the CPU path's horizontal bands every way: small and
// tall thin triangles, translucent and gradient ones, a huge one reaching far off screen, a
// broken one, a clipped run, and discs and capsules between triangles.
DrawList Scatter(int w, int h) {
  DrawList list;
  uint32_t seed = 12345;
  auto next = [&](float lo, float hi) {
    // The fixed seed yields the same sequence on each run. Dropping the low 8 bits leaves 24,
    // which a float holds exactly; divided by 2^24 they give a fraction from 0 to just under 1.
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  auto color = [&](bool opaque) {
    return glm::u8vec4(next(0, 255), next(0, 255), next(0, 255), opaque ? 255 : next(0, 255));
  };
  list.BeginMesh();
  // These corners enclose the whole frame and the colour is opaque, so each repeated frame starts
  // from the same background and translucent shapes cannot build up from one frame to the next.
  int big[3] = {list.AddVertex({-5000, -3000}, {40, 60, 90, 255}),
                list.AddVertex({9000, 200}, {40, 60, 90, 255}),
                list.AddVertex({-3000, 9000}, {40, 60, 90, 255})};
  list.AddTriangle(big[0], big[1], big[2]);
  for (int i = 0; i < 400; ++i) {
    glm::vec2 at(next(-20, w + 20), next(-20, h + 20));
    // Every fifth reach is nearly vertical and up to h long; the others use one value for both
    // axes, a diagonal. The third corner sits at a right angle to it, 0.3 of its length away:
    // reach (10, 10) gives (3, -3).
    glm::vec2 reach = i % 5 == 0 ? glm::vec2(next(-3, 3), next(-h, h)) : glm::vec2(next(-40, 40));
    bool opaque = i % 3 != 0, flat = i % 4 != 0;
    glm::u8vec4 c = color(opaque);
    int a = list.AddVertex(at, c);
    int b = list.AddVertex(at + reach, flat ? c : color(opaque));
    int d = list.AddVertex(at + glm::vec2(reach.y, -reach.x) * 0.3f, flat ? c : color(opaque));
    list.AddTriangle(a, b, d);
  }
  int nan[3] = {list.AddVertex({NAN, 10}, {255, 0, 0, 255}),
                list.AddVertex({5, 1e30f}, {255, 0, 0, 255}),
                list.AddVertex({9, 9}, {255, 0, 0, 255})};
  list.AddTriangle(nan[0], nan[1], nan[2]);
  list.PushClip({{30, 50}, {w - 40.0f, h - 70.0f}});
  list.BeginMesh();
  for (int i = 0; i < 60; ++i) {
    glm::vec2 at(next(0, w), next(0, h));
    glm::u8vec4 c = color(i % 2 == 0);
    list.AddTriangle(list.AddVertex(at, c), list.AddVertex(at + glm::vec2(90, 30), c),
                     list.AddVertex(at + glm::vec2(-20, 160), c));
  }
  list.PopClip();
  // Discs and capsules among the triangles, some crossing bands, a few broken.
  for (int i = 0; i < 120; ++i) {
    glm::vec2 at(next(-20, w + 20), next(-20, h + 20));
    // Equal ends make a disc, different ends a capsule.
    glm::vec2 to = i % 3 == 0 ? at : at + glm::vec2(next(-60, 60), next(-60, 60));
    list.AddRound({at, to, next(0.3f, 25), color(i % 4 != 0), i % 5 != 0});
    // Every tenth shape is followed by a triangle, so the two kinds alternate and drawing them out
    // of list order would change the picture.
    if (i % 10 == 0) {
      list.BeginMesh();
      glm::u8vec4 c = color(true);
      list.AddTriangle(list.AddVertex(at, c), list.AddVertex(at + glm::vec2(30, 5), c),
                       list.AddVertex(at + glm::vec2(4, 30), c));
    }
  }
  list.AddRound({{NAN, 4}, {8, 8}, 3, {255, 0, 0, 255}, true});
  list.AddRound({{20, 20}, {20, 1e30f}, 3, {255, 0, 0, 255}, true});
  return list;
}

}  // namespace

class DrawListRendererTest : public SdlTest {};

// The CPU path splits the frame into bands drawn on several threads; the picture is exactly
// the one a single pass over the whole frame draws.
TEST_F(DrawListRendererTest, BandedCpuDrawingMatchesOnePassPixelForPixel) {
  const int w = 270, h = 480;
  const float scale = 0.75f;
  // The list is in unscaled units: 270 / 0.75 = 360 by 480 / 0.75 = 640, which the scale brings
  // back to the full output.
  DrawList list = Scatter(static_cast<int>(w / scale), static_cast<int>(h / scale));

  std::vector<uint32_t> want(static_cast<size_t>(w) * h, 0);
  SoftwareRasterizer one;
  one.SetTarget(want.data(), w, h, w);
  for (const DrawCommand& c : list.commands) {
    SoftwareRasterizer::Clip clip{0, 0, w, h};
    // Clips round outwards to whole pixels. The scatter's clip of (30, 50) to (320, 570) scales to
    // (22.5, 37.5) and (240, 427.5), which becomes 22, 37, 240, 428.
    if (c.clip)
      clip = {static_cast<int>(std::floor(c.clip->min.x * scale)),
              static_cast<int>(std::floor(c.clip->min.y * scale)),
              static_cast<int>(std::ceil(c.clip->max.x * scale)),
              static_cast<int>(std::ceil(c.clip->max.y * scale))};
    // firstIndex and indexCount count entries of list.rounds for a Round command, but entries of
    // list.indices for the others.
    if (c.kind == DrawCommand::Kind::Round)
      one.DrawRounds(list.rounds.data() + c.firstIndex, c.indexCount, {0, 0}, scale, clip);
    else
      one.DrawTriangles(list.vertices.data(), list.indices.data() + c.firstIndex, c.indexCount,
                        nullptr, {0, 0}, scale, clip);
  }

  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  {
    DrawListRenderer backend(r, DrawListRenderer::Mode::Cpu);
    for (int frame = 0; frame < 3; ++frame) {  // bins are reused from frame to frame
      backend.Begin({0, 0, w, h}, scale);
      backend.Render(list);
      backend.End();
    }
  }
  // SDL may queue draw calls until the present, so the surface is read only after it.
  SDL_RenderPresent(r);
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t got = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
      // Alpha is forced to 255 on both sides, so only the colour channels are compared, with no
      // tolerance.
      differ += (got | 0xFF000000u) != (want[y * w + x] | 0xFF000000u);
    }
  EXPECT_EQ(differ, 0);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

// A list of rounds handed to the geometry path (a back end that does not take them) is drawn
// as the painter's own triangles, and looks like what the CPU path fills whole.
TEST_F(DrawListRendererTest, GeometryCallsDrawRoundsAsThePaintersTriangles) {
  const int w = 120, h = 120;
  const DrawRound shapes[] = {{{30, 30}, {30, 30}, 18, {250, 200, 20, 255}, true},
                              {{20, 90}, {100, 70}, 9, {20, 220, 120, 255}, true},
                              {{80, 25}, {95, 45}, 7, {255, 255, 255, 255}, false}};
  // Only acceptsRounds differs between the two scenes, and it is set before the painter gets the
  // list. The RoundShapes object has to stay in scope while the capsules are filled.
  auto scene = [&](bool rounds) {
    DrawList list;
    list.acceptsRounds = rounds;
    Painter p(list);
    p.FillRect({0, 0}, {w, h}, glm::vec4(0.15f, 0.25f, 0.35f, 1));
    Painter::RoundShapes whole(p);
    for (const DrawRound& o : shapes)
      p.FillCapsule(o.a, o.b, o.radius, glm::vec4(o.color) / 255.0f, o.fringe);
    return list;
  };
  auto draw = [&](const DrawList& list, DrawListRenderer::Mode mode) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
      DrawListRenderer backend(r, mode);
      backend.Begin({0, 0, w, h}, 1.0f);
      backend.Render(list);
      backend.End();
    }
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    std::vector<Uint32> px(static_cast<size_t>(w) * h);
    // The pitch is in bytes and may include padding, so rows are copied one by one into a packed
    // vector that outlives the surface.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[y * w + x] = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_FreeSurface(s);
    return px;
  };
  const DrawList whole = scene(true), triangles = scene(false);
  ASSERT_EQ(whole.rounds.size(), 3u);
  ASSERT_TRUE(triangles.rounds.empty());
  EXPECT_EQ(draw(whole, DrawListRenderer::Mode::Gpu), draw(triangles, DrawListRenderer::Mode::Gpu));
  std::vector<Uint32> cpu = draw(whole, DrawListRenderer::Mode::Cpu),
                      fans = draw(triangles, DrawListRenderer::Mode::Cpu);
  // Sums the green channel, bits 8 to 15 of ARGB8888. Each shape has more green (200, 220, 255)
  // than the background (about 64), so lost coverage lowers the sum. The 1% allowance is of the
  // whole sum, background included, and leaves room for edges that differ slightly.
  long inkWhole = 0, inkFans = 0;
  for (size_t i = 0; i < cpu.size(); ++i)
    inkWhole += (cpu[i] >> 8) & 0xFF, inkFans += (fans[i] >> 8) & 0xFF;
  EXPECT_LT(std::abs(inkWhole - inkFans), inkFans / 100);
}
