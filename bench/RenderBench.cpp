// A level-like frame drawn with SDL's software renderer at 540×960: three towers of floors
// with a dozen fighters and their power labels, the player's tower, the land behind, and a
// canvas with the top bar. QUORRA_SCREENSHOT_DIR=dir also saves the frame as a PNG.
#ifdef QUORRA_WINDOW

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/SoftwareTarget.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ColorMath.h"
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
namespace pal = palette;

namespace {

// Hangs a new object under the parent and places it in the parent's local space, so a tower's
// parts follow the tower. Returns the renderer so that a caller can chain the one setting its
// shape needs, such as shading, corner radius or points.
ShapeRenderer* Shape(Transform* parent, ShapeKind kind, glm::vec3 pos, glm::vec3 size,
                     glm::vec4 col) {
  auto* go = GameObject::Create("shape", parent);
  go->transform()->SetLocalPosition(pos);
  auto* r = go->AddComponent<ShapeRenderer>();
  r->SetShape(kind);
  r->SetSize(size);
  r->SetColor(col);
  return r;
}

// Makes a figure as a root object, not a child of its tower, so the position is in world space and
// has to agree with the floor heights used in Floor and Tower. The pose is set here once; the
// benchmark loop sets it again each frame through the returned pointer.
StickFigure* Fighter(glm::vec3 pos, glm::vec4 col, float facing, const std::string& weapon,
                     const char* state, float t, int power) {
  auto* go = GameObject::Create("fighter");
  go->transform()->SetPosition(pos);
  go->transform()->SetLocalScale(glm::vec3(1.25f));
  auto* f = go->AddComponent<StickFigure>();
  f->SetColor(col);
  f->SetFacing(facing);
  f->SetWeapon(weapon);
  f->SetPose(state, t);
  auto* label = GameObject::Create("power", go->transform())->AddComponent<TextMesh>();
  // The label is a child of the figure and shares its 1.25 scale, so it sits 3.75 world units
  // above the figure's origin. For a fighter 0.5 above its floor's base that is 4.25, still below
  // the next floor at 4.5.
  label->transform()->SetLocalPosition({0, 3.0f, 0});
  label->SetText(std::to_string(power));
  label->SetFontSize(1.15f);
  label->SetSortingOrder(20);
  return f;
}

// One storey, 4.5 units high, from y up. Depth falls toward the camera at z -20: back wall at 1.2,
// the darker opening at 1.0 in front of it, then the pillars and the slab.
void Floor(Transform* tower, float y, glm::vec4 stone, glm::vec4 stoneDark) {
  Shape(tower, ShapeKind::Box, {0, y + 2.3f, 1.2f}, {5.0f, 4.2f, 0.3f}, stoneDark)
      ->SetShading(0.12f);
  Shape(tower, ShapeKind::RoundedRect, {0, y + 2.6f, 1.0f}, {3.2f, 2.2f, 1},
        color::Darker(stoneDark, 0.25f))
      ->SetCornerRadius(0.5f);
  Shape(tower, ShapeKind::Box, {0, y + 0.25f, 0}, {5.4f, 0.5f, 2.4f}, stone)->SetShading(0.25f);
  // Pillars 4 units high centred at y + 2.5 run from the slab's top at 0.5 to 4.5, where the next
  // storey begins. A change of storey height has to be made here, in Tower and in BuildLevel
  // together.
  for (float x : {-2.45f, 2.45f})
    Shape(tower, ShapeKind::Box, {x, y + 2.5f, 0.2f}, {0.5f, 4.0f, 0.6f}, stone)->SetShading(0.2f);
}

// Stacks the storeys from the position upward and closes them with a slab, a roof, a mast and a
// flag. With 2 floors the top is at 9 and the closing slab spans 9 to 9.5, which is why BuildLevel
// puts the hero at 9.5.
Transform* Tower(glm::vec3 pos, int floors, bool enemy) {
  auto* t = GameObject::Create(enemy ? "enemy tower" : "player tower")->transform();
  t->SetPosition(pos);
  glm::vec4 stone = enemy ? pal::kStoneEnemy : pal::kStone;
  glm::vec4 dark = enemy ? pal::kStoneEnemyDark : pal::kStoneDark;
  for (int i = 0; i < floors; ++i) Floor(t, 4.5f * i, stone, dark);
  float top = 4.5f * floors;
  Shape(t, ShapeKind::Box, {0, top + 0.25f, 0}, {5.6f, 0.5f, 2.4f}, stone)->SetShading(0.25f);
  auto* roof = Shape(t, ShapeKind::Polygon, {0, top + 0.5f, 0.5f}, {1, 1, 1},
                     enemy ? pal::kRoofEnemy : pal::kRoofPlayer);
  roof->SetPoints({{-3.1f, 0}, {3.1f, 0}, {0, 3.2f}});
  // The mast starts at top + 3.6, just under the roof's peak at top + 0.5 + 3.2, so no gap shows
  // between them. It ends at top + 5.6, and the flag hangs from 5.5.
  Shape(t, ShapeKind::Line, {0, top + 3.6f, 0.4f}, {1, 1, 1}, pal::kWoodDark)
      ->SetPoints({{0, 0}, {0, 2}});
  auto* flag = Shape(t, ShapeKind::Polygon, {0, top + 5.5f, 0.4f}, {1, 1, 1},
                     enemy ? pal::kButtonRed : pal::kButtonBlue);
  flag->SetPoints({{0, 0}, {1.4f, -0.4f}, {0, -0.8f}});
  return t;
}

// Both anchors are the same point, so the size is fixed and does not stretch with the parent. The
// centred pivot makes the position the widget's middle, and under a top anchor a negative y goes
// down: the bar at -90 with height 150 covers 15 to 165 below the edge.
template <class T>
T* Widget(Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  auto* rt = RectTransform::Create("widget", parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt->gameObject()->AddComponent<T>();
}

// Fills the scene and returns the figures with the hero first; the benchmark relies on that order
// to make index 0 attack. The pointers are borrowed, so they must not be used after the scene's
// objects are gone.
std::vector<StickFigure*> BuildLevel(Engine& engine) {
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->gameObject()->SetTag("MainCamera");
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(16);
  cam->SetBackgroundColor(pal::kSkyTop);
  cam->transform()->SetPosition({1.5f, 12, -20});

  auto* land = GameObject::Create("land")->transform();
  Shape(land, ShapeKind::Circle, {-6, 24, 30}, {14, 14, 1}, pal::kSkyBottom)->SetSoftness(120);
  for (glm::vec3 c : {glm::vec3(-6, 20, 25), glm::vec3(8, 25, 25), glm::vec3(2, 17, 25)}) {
    Shape(land, ShapeKind::Capsule, c, {2.2f, 6.5f, 1}, pal::kCloud)->SetOutlineWidth(0);
    // Shape returns the renderer, and the capsule it just added is the land's last child. Turning
    // it by 90 degrees lays the upright 2.2 by 6.5 capsule on its side, so no other child may be
    // added in between.
    land->GetChild(land->childCount() - 1)->SetEulerAngles({0, 0, 90});
  }
  Shape(land, ShapeKind::Sphere, {-10, -14, 20}, {36, 36, 36}, pal::kHillFar)->SetOutlineWidth(0);
  Shape(land, ShapeKind::Sphere, {16, -16, 20}, {40, 40, 40}, color::Darker(pal::kHillFar, 0.06f))
      ->SetOutlineWidth(0);
  // Centred at -2 and 4 high, the grass has its top at 0, where the towers stand. The dirt reaches
  // up to -3.5 and so overlaps the grass's lower edge at -4, leaving no seam.
  Shape(land, ShapeKind::Box, {0, -2, 3}, {60, 4, 8}, pal::kGrass)->SetShading(0.15f);
  Shape(land, ShapeKind::Box, {0, -6, 2}, {60, 5, 8}, pal::kDirt);

  std::vector<StickFigure*> figures;
  Tower({-5.5f, 0, 0}, 2, false);
  figures.push_back(Fighter({-5.5f, 9.5f, -0.5f}, pal::kHero, 1, "Weapon_16", "Idle", 0, 42));
  Tower({3.5f, 0, 0}, 4, true);
  Tower({12.5f, 0, 0}, 3, true);
  const char* weapons[] = {"", "Weapon_2", "Weapon_6", "Weapon_11", "Weapon_20"};
  int k = 0;
  for (float tx : {3.5f, 12.5f})
    for (int f = 0; f < (tx < 10 ? 4 : 3); ++f)
      for (float dx : {-0.9f, 1.3f}) {
        // Leaves only the innermost loop; later floors come back here and break at once. The first
        // enemy tower takes 8 fighters and the second the remaining 4, so its top floor stays
        // empty.
        if (k >= 12) break;
        // For k = 3 this is the right-hand fighter on floor 1 of the first enemy tower: x 4.8, y
        // 5, boss colour, Weapon_11, Idle1 at 0.3 and power 26.
        figures.push_back(Fighter({tx + dx, 4.5f * f + 0.5f, -0.5f},
                                  k % 4 == 3 ? pal::kBoss : pal::kEnemy, -1, weapons[k % 5],
                                  k % 2 ? "Idle1" : "Idle", 0.1f * k, 5 + 7 * k));
        ++k;
      }
  auto* sparkle = GameObject::Create("sparkle")->AddComponent<ParticleSystem>();
  sparkle->transform()->SetPosition({-5.5f, 11, -1});
  ApplyParticlePreset(*sparkle, particles::kSparkle);
  sparkle->Play();
  // Runs after Play so that the sparkle has particles to draw. The benchmark loop does not advance
  // the engine again, so this sets the state they are drawn in.
  engine.Advance(1.0);

  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  Transform* root = canvas->transform();
  auto* bar = Widget<Image>(root, {0.5f, 1}, {0, -90}, {1040, 150});
  bar->SetSprite(Sprite(sprites::kPanelDark, {128, 128}, {48, 48, 48, 48}));
  // Slicing keeps the 48-unit borders of the 128 square sprite in shape and stretches only the 32
  // in the middle across the wide bar.
  bar->SetType(Image::Type::Sliced);
  bar->SetColor({1, 1, 1, 0.92f});
  Widget<Image>(root, {0, 1}, {100, -90}, {100, 100})
      ->SetSprite(Sprite(sprites::kCoin, {128, 128}));
  auto* gold = Widget<Text>(root, {0, 1}, {260, -90}, {220, 100});
  gold->SetText("1,250");
  gold->SetFontSize(60);
  gold->SetFontStyle(FontStyle::Bold);
  gold->SetColor(pal::kWhite);
  gold->SetAlignment(TextAnchor::MiddleLeft);
  for (int i = 0; i < 3; ++i)
    Widget<Image>(root, {0.5f, 1}, {-20 + 90.0f * i, -90}, {80, 80})
        ->SetSprite(Sprite(i == 0 ? sprites::kKey : sprites::kKeyEmpty, {128, 128}));
  auto* gear = Widget<Image>(root, {1, 1}, {-100, -90}, {110, 110});
  gear->SetSprite(Sprite(sprites::kGear, {128, 128}));
  auto* level = Widget<Text>(root, {0.5f, 1}, {0, -230}, {600, 90});
  level->SetText("LEVEL 12");
  level->SetFontSize(64);
  level->SetFontStyle(FontStyle::Bold);
  level->SetColor(pal::kWhite);
  level->SetAlignment(TextAnchor::MiddleCenter);
  for (int i = 0; i < 6; ++i) {
    // Six steps, 100 apart from -250 to 250, are centred under the level's name; the first three
    // are filled.
    auto* step = Widget<Image>(root, {0.5f, 1}, {-250 + 100.0f * i, -320}, {70, 70});
    step->SetSprite(Sprite(i < 3 ? sprites::kStar : sprites::kStarEmpty, {128, 128}));
  }
  return figures;
}

// Measures posing and drawing alone: the scene is built once outside the loop, and no game step
// runs inside it. The frame renderer draws into the target's renderer, so it is declared after the
// target and destroyed before it.
void BM_LevelFrameSoftware540x960(benchmark::State& state) {
  Engine engine;
  std::vector<StickFigure*> figures = BuildLevel(engine);
  SoftwareTarget target;
  FrameRenderer frame(target.renderer);
  frame.Render(engine);  // warm the text and sprite caches, as a running game has them
  // Saved before the timed loop, so writing the file is not measured and the picture shows the
  // poses BuildLevel set, without the hero's attack.
  if (const char* dir = std::getenv("QUORRA_SCREENSHOT_DIR"))
    SaveRendererPng(target.renderer, (std::filesystem::path(dir) / "level-frame.png").string());
  float t = 0;
  for (auto _ : state) {
    // A fixed step per iteration makes the poses depend on the iteration count and not on the
    // machine's speed. The 0.1 offset per figure keeps the idle fighters out of phase, so they do
    // not all share one pose.
    t += 1 / 60.0f;
    for (size_t i = 0; i < figures.size(); ++i)
      figures[i]->SetPose(i == 0 ? "Attack" : "Idle", t + i * 0.1f);
    frame.Render(engine);
    benchmark::DoNotOptimize(target.surface->pixels);
  }
  state.counters["renderers"] = frame.renderersDrawn();
  state.counters["triangles"] = frame.worldList().triangleCount() + frame.uiList().triangleCount();
  // Discs and capsules filled whole (the figures' parts) instead of triangles.
  state.counters["rounds"] =
      static_cast<double>(frame.worldList().rounds.size() + frame.uiList().rounds.size());
}
// Each repetition enters the function anew and builds its own scene; only the aggregates over the
// five, such as mean and median, are reported.
BENCHMARK(BM_LevelFrameSoftware540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif  // QUORRA_WINDOW
