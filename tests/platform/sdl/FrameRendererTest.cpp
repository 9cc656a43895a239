/*
 * Renders a whole battle scene with a canvas on top into memory surfaces and checks the picture.
 * BuildScene fills the world and the canvas, FrameRenderer draws them, and ToOutput converts
 * canvas rectangles into pixels so that the tests can count colours where things should be. The
 * first test checks positions and saving to PNG, the second draws the same scene through both
 * drawing modes and compares them. The position constants are shared by the builder and the
 * checks, so the two stay in step.
 */
#include <filesystem>
#include <set>

#include "SdlTestSupport.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteNames.h"
#include "platform/render/StickFigure.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// In world units; the test converts it through the camera to find the label's pixels.
constexpr glm::vec3 kLabelAt{2.0f, 4.0f, 0.0f};
// In canvas units, measured from the bottom-left corner of the canvas to that of the widget.
constexpr glm::vec2 kCoinPos{40, 1760}, kCoinSize{120, 120};
constexpr glm::vec2 kTextPos{180, 1760}, kTextSize{560, 120};

ShapeRenderer* Shape(const char* name, ShapeKind kind, glm::vec3 pos, glm::vec3 size,
                     glm::vec4 col) {
  auto* r = GameObject::Create(name)->AddComponent<ShapeRenderer>();
  r->transform()->SetPosition(pos);
  r->SetShape(kind);
  r->SetSize(size);
  r->SetColor(col);
  return r;
}

// Zero anchors and pivot make pos the lower left corner and size the full size, which is the form
// ToOutput takes.
template <class T>
T* Widget(const char* name, Canvas* canvas, glm::vec2 pos, glm::vec2 size) {
  auto* rt = RectTransform::Create(name, canvas->transform());
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.0f));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt->gameObject()->AddComponent<T>();
}

// A small battle: ground, a two-floor tower, the hero striking, an enemy with its power
// label, a few primitives, confetti; a canvas with a coin and a Chinese label.
void BuildScene(Engine& engine) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(7.0f);
  cam->SetBackgroundColor(palette::kSkyTop);
  camGo->transform()->SetPosition({0, 4.5f, -10});

  Shape("sky glow", ShapeKind::Circle, {-3, 9, 5}, {6, 6, 1}, palette::kSkyBottom)->SetSoftness(60);
  Shape("hill", ShapeKind::Sphere, {4, -5, 4}, {14, 14, 14}, palette::kHillFar)->SetOutlineWidth(0);
  // Two units high and centred at -1, so its top is at y 0, where the hero stands.
  Shape("ground", ShapeKind::Box, {0, -1, 0}, {30, 2, 4}, palette::kGrass)->SetShading(0.15f);
  for (int i = 0; i < 2; ++i) {
    // The lower floor is 0.4 high around 0.2, so its top at 0.4 is the enemy's y. The second one
    // repeats it 2.6 higher.
    auto* floor = Shape("floor", ShapeKind::Box, {3.2f, 0.2f + 2.6f * i, 1.5f}, {5.2f, 0.4f, 2},
                        palette::kStoneEnemy);
    floor->SetShading(0.2f);
    Shape("wall", ShapeKind::Box, {3.2f, 1.4f + 2.6f * i, 2.6f}, {5.2f, 2.4f, 0.2f},
          palette::kStoneEnemyDark);
  }
  auto* roof =
      Shape("roof", ShapeKind::Polygon, {3.2f, 5.4f, 1.5f}, {1, 1, 1}, palette::kRoofEnemy);
  // The points are relative to the object's position: the roof runs from x 0.2 to 6.2 at y 5.4,
  // with its tip at 7.4.
  roof->SetPoints({{-3, 0}, {0, 2}, {3, 0}});
  Shape("ball", ShapeKind::Sphere, {-5.5f, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, palette::kGold);
  Shape("pillar", ShapeKind::Cylinder, {-1.0f, 0.8f, 1}, {0.8f, 1.6f, 0.8f}, palette::kWood);
  Shape("pill", ShapeKind::Capsule, {-4.3f, 2.8f, 0}, {0.6f, 1.8f, 0.6f}, palette::kGem);

  auto* hero = GameObject::Create("hero")->AddComponent<StickFigure>();
  hero->transform()->SetPosition({-2.6f, 0, 0});
  hero->transform()->SetLocalScale(glm::vec3(1.3f));
  hero->SetWeapon("Weapon_16");
  hero->SetArmor(1);
  hero->SetPose("Attack", 0.42f);
  auto* enemy = GameObject::Create("enemy")->AddComponent<StickFigure>();
  enemy->transform()->SetPosition({2.0f, 0.4f, 0});
  enemy->transform()->SetLocalScale(glm::vec3(1.3f));
  enemy->SetColor(palette::kEnemy);
  enemy->SetFacing(-1);
  enemy->SetHat("crown");
  enemy->SetPose("Damage", 0.2f);
  auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
  label->transform()->SetPosition(kLabelAt);
  label->SetText("25");
  label->SetFontSize(1.1f);
  label->SetColor({1, 1, 0, 1});
  label->SetSortingOrder(10);

  auto* fx = GameObject::Create("confetti")->AddComponent<ParticleSystem>();
  fx->transform()->SetPosition({-2, 6, -1});
  ApplyParticlePreset(*fx, particles::kConfetti);
  fx->settings().direction = {0, -1, 0};
  fx->Play();
  // Lets the confetti spread for a moment before anything is drawn. The particle system must
  // already be playing at this point.
  engine.Advance(0.3);

  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* coin = Widget<Image>("coin", canvas, kCoinPos, kCoinSize);
  coin->SetSprite(Sprite(sprites::kCoin, {128, 128}));
  auto* text = Widget<Text>("gold", canvas, kTextPos, kTextSize);
  text->SetText("金币 120");
  text->SetFontSize(72);
  text->SetColor({1, 1, 1, 1});
  text->SetAlignment(TextAnchor::MiddleLeft);
}

// Canvas y runs upwards and pixel y downwards, so the rectangle's upper edge is subtracted from
// the screen height. With a height of 1920 and a scale of 0.5, the coin at (40, 1760) sized 120
// has its top at 1920 - 1880 = 40 and lands 20 pixels right of and below the viewport's corner, 60
// by 60 large. The casts drop fractions.
SDL_Rect ToOutput(const FrameRenderer& f, glm::vec2 bottomLeftLogical, glm::vec2 size) {
  SDL_Rect vp = f.viewport();
  float s = f.scale();
  float top = Screen::height() - (bottomLeftLogical.y + size.y);
  return SDL_Rect{vp.x + static_cast<int>(bottomLeftLogical.x * s),
                  vp.y + static_cast<int>(top * s), static_cast<int>(size.x * s),
                  static_cast<int>(size.y * s)};
}

class FrameRendererTest : public SdlTest {};

}  // namespace

TEST_F(FrameRendererTest, SceneAndCanvasDrawWhereTheyStand) {
  Engine engine;
  BuildScene(engine);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  FrameRenderer frame(r);
  frame.Render(engine);
  SDL_RenderPresent(r);
  // The scene holds 11 shapes, two figures, a label and the confetti, so a few may be skipped but
  // not most of them.
  EXPECT_GT(frame.renderersDrawn(), 10);

  // Not blank: many colours, most pixels away from the plain sky.
  std::set<Uint32> colors;
  SDL_LockSurface(target);
  // Reads the surface as one run of pixels, which works because rows of four-byte pixels need no
  // padding here. As 540 is not a multiple of 7, the sampled columns shift from row to row.
  for (int i = 0; i < target->w * target->h; i += 7)
    colors.insert(static_cast<Uint32*>(target->pixels)[i]);
  SDL_UnlockSurface(target);
  EXPECT_GT(colors.size(), 200u);

  // The yellow label sits where the camera puts its world point.
  glm::vec3 at = Camera::main()->WorldToScreenPoint(kLabelAt);
  auto yellow = [](Uint8 cr, Uint8 cg, Uint8 cb) { return cr > 220 && cg > 220 && cb < 70; };
  // A square of 120 canvas units centred on the projected point.
  SDL_Rect around = ToOutput(frame, glm::vec2(at) - glm::vec2(60), glm::vec2(120));
  EXPECT_GT(CountPixels(target, around, yellow), 40);
  // The counter-check: a square further up and to the right must hold no yellow at all, so the hit
  // above is not just yellow spread over the picture.
  SDL_Rect away = ToOutput(frame, glm::vec2(at) + glm::vec2(200, 200), glm::vec2(120));
  EXPECT_EQ(CountPixels(target, away, yellow), 0);

  // The canvas: a golden coin and light label pixels in their rectangles.
  auto gold = [](Uint8 cr, Uint8 cg, Uint8 cb) {
    return cr > 200 && cg > 130 && cg < 235 && cb < 110;
  };
  EXPECT_GT(CountPixels(target, ToOutput(frame, kCoinPos, kCoinSize), gold), 400);
  auto white = [](Uint8 cr, Uint8 cg, Uint8 cb) { return cr > 235 && cg > 235 && cb > 235; };
  EXPECT_GT(CountPixels(target, ToOutput(frame, kTextPos, kTextSize), white), 150);

  // A screenshot of the same frame reloads with the same pixels.
  frame.Render(engine);
  auto dir = std::filesystem::temp_directory_path() / "quorra-sdl-test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "scene.png").string();
  std::string error;
  ASSERT_TRUE(SaveRendererPng(r, path, &error)) << error;
  if (const char* keep = std::getenv("QUORRA_SCREENSHOT_DIR"))
    SaveRendererPng(r, (std::filesystem::path(keep) / "test-scene.png").string());
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 540);
  EXPECT_EQ(loaded->h, 960);
  // A loaded PNG can have another pixel layout, so it is brought to the target's format before the
  // counts are compared.
  SDL_Surface* same = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // The counts must be equal, not just close, since PNG keeps pixels without loss.
  EXPECT_EQ(CountPixels(same, ToOutput(frame, kCoinPos, kCoinSize), gold),
            CountPixels(target, ToOutput(frame, kCoinPos, kCoinSize), gold));
  SDL_FreeSurface(same);
  SDL_FreeSurface(loaded);
  // Saving into a directory that does not exist must return false and name the path in the error.
  EXPECT_FALSE(SaveRendererPng(r, "/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// The GPU path (SDL's geometry calls, used by real windows) and our CPU rasteriser draw the
// same picture: block by block the colours agree.
TEST_F(FrameRendererTest, GeometryAndCpuPathsAgree) {
  Engine engine;
  BuildScene(engine);
  // Draws the scene as it stands in one mode and returns the surface, which the caller has to
  // free.
  auto draw = [&](DrawListRenderer::Mode mode) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
      // The inner block ends the frame renderer's life before the SDL renderer it draws with is
      // destroyed.
      FrameRenderer frame(r, mode);
      frame.Render(engine);
      // Makes sure the requested mode is really in use; otherwise the comparison could set one
      // path against itself.
      EXPECT_EQ(frame.backend().cpu(), mode == DrawListRenderer::Mode::Cpu);
    }
    // SDL may hold draw calls back, so they are flushed to the surface before the renderer goes.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return s;
  };
  SDL_Surface* cpu = draw(DrawListRenderer::Mode::Cpu);
  SDL_Surface* gpu = draw(DrawListRenderer::Mode::Gpu);
  // The average colour of a block of 15 by 15 = 225 pixels, which evens out small differences
  // along edges. Dividing the pitch by 4 turns bytes per row into pixels per row.
  auto mean = [](SDL_Surface* s, int bx, int by) {
    glm::vec3 sum(0.0f);
    for (int y = by; y < by + 15; ++y)
      for (int x = bx; x < bx + 15; ++x) {
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        sum += glm::vec3(r, g, b);
      }
    return sum / 225.0f;
  };
  int blocks = 0, close = 0;
  // The surface divides evenly into 18 by 32 = 576 blocks.
  for (int by = 0; by + 15 <= 480; by += 15)
    for (int bx = 0; bx + 15 <= 270; bx += 15) {
      ++blocks;
      glm::vec3 d = glm::abs(mean(cpu, bx, by) - mean(gpu, bx, by));
      // All three channels must differ by less than 10 for a block to count.
      close += d.r < 10 && d.g < 10 && d.b < 10;
    }
  // The integer limit is 576 * 95 / 100 = 547, so at least 548 blocks must agree.
  EXPECT_GT(close, blocks * 95 / 100);
  SDL_FreeSurface(cpu);
  SDL_FreeSurface(gpu);
}
