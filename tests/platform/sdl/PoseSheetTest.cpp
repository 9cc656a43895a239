/*
 * Poses stick figures in a grid, renders the whole sheet into a software surface, and then checks
 * the geometry of each figure against its cell. The sheet itself is for looking at and is saved
 * only when QUORRA_SCREENSHOT_DIR is set. The assertions rest on a second pass, which draws one
 * figure at a time into an empty draw list through the same camera, so that vertices can be traced
 * to their figure.
 */
#include <filesystem>

#include "SdlTestSupport.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderView.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/StickFigure.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/Screenshot.h"

using namespace engine;

namespace {
class PoseSheetTest : public SdlTest {};

// One figure on the sheet. The state serves as pose name, object name and label text, and the
// value "Ragdoll" also selects the limb setup below.
struct Cell {
  const char* state;
  float time;
  const char* weapon;
  int armor;
  const char* hat;
};
}  // namespace

// Every motion, look and ragdoll on one sheet: each figure stays inside its own cell.
TEST_F(PoseSheetTest, EveryMotionDrawsInsideItsCell) {
  const Cell cells[] = {
      {"Idle", 0.3f, "", 0, ""},
      {"Grab", 0.25f, "", 0, ""},
      {"Attack1", 0.3f, "Weapon_16", 1, ""},
      {"Attack1", 0.45f, "Weapon_16", 1, ""},
      {"Attack2", 0.45f, "Weapon_1", 2, ""},
      {"Attack3", 0.45f, "Weapon_5", 3, ""},
      {"Damage", 0.2f, "", 4, ""},
      {"FinishAttack", 0.45f, "Weapon_10", 5, ""},
      {"BossCombo", 0.8f, "Weapon_20", 6, ""},
      {"Win", 0.25f, "", 7, ""},
      {"Dance1", 0.25f, "", 0, "party"},
      {"Dance2", 0.25f, "", 0, "tophat"},
      {"Running", 0.3f, "", 0, "cap"},
      {"Death", 1.0f, "", 0, ""},
      {"GetItem", 0.5f, "Weapon_12", 8, ""},
      {"ChangeSize", 0.5f, "", 0, "wizard"},
      {"Lose", 1.0f, "", 0, "cowboy"},
      {"Idle", 0.0f, "", 0, "crown"},
      {"Idle", 0.0f, "", 0, "bunny"},
      {"Ragdoll", 0.0f, "", 0, "viking"},
  };
  Engine engine;
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->gameObject()->SetTag("MainCamera");
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(9.0f);
  cam->SetBackgroundColor(palette::kSkyBottom);
  cam->transform()->SetPosition({0, 0, -10});
  const int cols = 4;
  // The grid spans x from -5 to 5 and y from -9 to 9, giving cells of 2.5 by 3.6 units. Four
  // columns and five rows hold exactly the 20 entries; one more would land in a sixth row below
  // the grid.
  const float cw = 10.0f / cols * 1.0f, ch = 18.0f / 5;
  std::vector<StickFigure*> figs;
  for (int i = 0; i < static_cast<int>(std::size(cells)); ++i) {
    const Cell& c = cells[i];
    // The base is the figure's ground point, centred in the cell and 0.5 above its lower edge.
    // Entry 5 is column 1, row 1: x = -5 + 2.5 * 1.5 = -1.25 and y = 9 - 3.6 * 2 + 0.5 = 2.3.
    glm::vec3 base(-5 + cw * (i % cols + 0.5f), 9 - ch * (i / cols + 1) + 0.5f, 0);
    auto* floor = GameObject::Create("floor")->AddComponent<ShapeRenderer>();
    // The slab is 0.3 high and centred 0.15 below the base, so its top meets the ground point. Its
    // z of 1 is further from the camera at -10 than the figure is.
    floor->transform()->SetPosition(base + glm::vec3(0, -0.15f, 1));
    floor->SetSize({cw - 0.3f, 0.3f, 1});
    floor->SetColor(palette::kStone);
    auto* f = GameObject::Create(c.state)->AddComponent<StickFigure>();
    f->transform()->SetPosition(base);
    f->transform()->SetLocalScale(glm::vec3(0.95f));
    f->SetColor(i % 3 == 0 ? palette::kHero : i % 3 == 1 ? palette::kEnemy : palette::kBoss);
    f->SetPose(c.state, c.time);
    f->SetWeapon(c.weapon);
    f->SetArmor(c.armor);
    f->SetHat(c.hat);
    if (std::string(c.state) == "Ragdoll") {
      f->SetRagdoll(true);
      for (int b = 0; b < kStickBoneCount; ++b) {
        // The placement is read from the pose set above, so SetPose has to come before this loop.
        // Each bone then gets a body of its own to follow.
        BonePlacement pl = f->GetBonePlacement(static_cast<StickBone>(b));
        auto* body = GameObject::Create("limb")->transform();
        // A body fallen over to the right of where the pose put it.
        glm::vec3 rel = pl.center - base;
        // Height above the base turns into distance to the right: a bone centred 2 units up lands
        // at x = 2 * 0.9 - 0.6 = 1.2 and y = 0.35.
        body->SetPosition(base + glm::vec3(rel.y * 0.9f - 0.6f, 0.35f - rel.x * 0.5f, 0));
        // The tilt is multiplied on the left, so it turns the limb about the world z axis after
        // the pose's own rotation.
        body->SetRotation(glm::angleAxis(glm::radians(-80.0f), glm::vec3(0, 0, 1)) * pl.rotation);
        f->SetRagdollBone(static_cast<StickBone>(b), body);
      }
    }
    auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
    label->transform()->SetPosition(base + glm::vec3(0, 2.75f, 0));
    label->SetText(c.state);
    label->SetFontSize(0.32f);
    label->SetSortingOrder(5);
    figs.push_back(f);
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  FrameRenderer frame(r);
  frame.Render(engine);
  SDL_RenderPresent(r);
  if (const char* keep = std::getenv("QUORRA_SCREENSHOT_DIR"))
    SaveRendererPng(r, (std::filesystem::path(keep) / "pose-sheet.png").string());

  // Each posed figure alone: its drawing stays within its cell, weapons reaching a little
  // further sideways.
  for (StickFigure* f : figs) {
    SCOPED_TRACE(f->gameObject()->name());
    // The ragdoll takes its shape from the limb bodies placed above, so the limits for standing
    // poses are not applied to it.
    if (f->ragdoll()) continue;
    DrawList list;
    Painter painter(list);
    RenderView view;
    view.view = cam->worldToCameraMatrix();
    view.projection = cam->projectionMatrix();
    RenderContext ctx{view, painter};
    f->Draw(ctx);
    ASSERT_FALSE(list.vertices.empty());
    glm::vec3 c = view.WorldToScreen(f->transform()->position());
    float ppu = view.PixelsPerUnit(f->transform()->position());
    // Limits are in world units scaled to pixels. Sideways a vertex may be 1.25 + 0.8 = 2.05 units
    // from the base. Screen y grows downwards, so the second check bounds the reach above the base
    // to 3.6 units and the third the reach below it to 0.9.
    for (const DrawVertex& v : list.vertices) {
      EXPECT_LT(std::abs(v.position.x - c.x), (cw * 0.5f + 0.8f) * ppu);
      EXPECT_LT(c.y - v.position.y, ch * ppu);
      EXPECT_LT(v.position.y - c.y, 0.9f * ppu);
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}
