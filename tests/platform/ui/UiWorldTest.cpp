// Pointer and canvases against the real camera and physics.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiDrawList.h"

using namespace engine;
using namespace uitest;

namespace {

struct Presses : Component {
  int down = 0, drag = 0, up = 0;
  void OnMouseDown() override { ++down; }
  void OnMouseDrag() override { ++drag; }
  void OnMouseUp() override { ++up; }
};

// Looks along +z from z -10, so of two boxes in line the one with the smaller z is hit first.
// World (0, 0) lands on the screen centre, pixel (540, 960).
Camera* MakeOrthoCamera() {
  auto* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(16);  // 32 units high: 60 pixels a unit on 1920
  return cam;
}

// The 2 unit cube covers 120 pixels a side through the camera above; one at the origin spans x
// 480..600 and y 900..1020.
GameObject* MakeBox(const std::string& name, glm::vec3 at, int layer = 0) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->SetLayer(layer);
  go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  return go;
}

}  // namespace

TEST(UiWorld, PressPicksTheColliderUnderThePointer) {
  Engine engine;
  MakeOrthoCamera();
  auto* hero = MakeBox("hero", {0, 0, 0})->AddComponent<Presses>();
  auto* hidden = MakeBox("hidden", {5, 0, 0}, 2)->AddComponent<Presses>();  // "Ignore Raycast"
  auto* floor = MakeBox("floor", {5, 0, 5})->AddComponent<Presses>();       // behind the hidden one

  Input::PointerDown({540, 960});  // screen centre: the hero
  engine.Step(1 / 60.0f);
  engine.Step(1 / 60.0f);
  // Far from the hero's box, yet the up goes to the hero because it took the press.
  Input::PointerUp({1000, 100});
  engine.Step(1 / 60.0f);
  EXPECT_EQ(hero->down, 1);
  EXPECT_EQ(hero->drag, 1);
  EXPECT_EQ(hero->up, 1);

  // 5 units at 60 pixels each puts x at 840, over both the hidden box and the floor.
  Input::PointerDown({540 + 5 * 60, 960});
  engine.Step(1 / 60.0f);
  EXPECT_EQ(hidden->down, 0);
  EXPECT_EQ(floor->down, 1);
  // Maps to about (-7.3, -14.3) in the world, where no box stands.
  EXPECT_EQ(Input::PickCollider({100, 100}), nullptr);
}

TEST(UiWorld, WorldSpaceCanvasSeenThroughTheCamera) {
  Engine engine;
  Camera* cam = MakeOrthoCamera();
  Canvas* room = MakeCanvas("roomCanvas");
  room->SetRenderMode(RenderMode::WorldSpace);
  room->SetWorldCamera(cam);
  room->rectTransform()->SetSizeDelta({4, 2});  // world units
  // The rectangle is centred on this point, so it covers x -1..3 and y 0..2 in the world.
  room->transform()->SetPosition({1, 1, 0});
  auto* bar = MakeWidget("progressImage", room, {0, 0}, {4, 2});
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0.5f);

  UiDrawList list = UiDrawList::Build();
  const UiDrawItem* item = list.Find("progressImage");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->worldSpace);
  // The left edge at world x -1 gives pixel 480, the bottom edge at y 0 gives 960. The width stays
  // at the full 4 * 60 = 240: a half fill does not shrink the bounds.
  EXPECT_NEAR(item->bounds.x, 540 + (1 - 2) * 60, 1e-2);
  EXPECT_NEAR(item->bounds.y, 960 + (1 - 1) * 60, 1e-2);
  EXPECT_NEAR(item->bounds.width, 240, 1e-2);
  EXPECT_EQ(EventSystem::RaycastAll({540, 1000}).front().gameObject->name(), "progressImage");
}

TEST(UiWorld, CanvasScalesWithTheScreen) {
  Engine engine;
  // The resolution is static and would carry over to later tests; a destructor puts it back even
  // when the test returns early.
  struct Restore {
    ~Restore() { Screen::SetResolution(Screen::kReferenceWidth, Screen::kReferenceHeight); }
  } restore;
  Screen::SetResolution(540, 960);
  Canvas* canvas = MakeCanvas("Canvas");
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // The canvas keeps its reference size in its own units; only the scale factor follows the
  // screen.
  EXPECT_EQ(canvas->rectTransform()->rect().size(), glm::vec2(1080, 1920));
  auto* rt = Place(RectTransform::Create("button", canvas->transform()), {100, 200}, {200, 100});
  auto c = rt->GetWorldCorners();
  // Corner 0 is the bottom left, (100, 200) * 0.5; corner 2 is the top right, (300, 300) * 0.5.
  EXPECT_EQ(glm::vec2(c[0]), glm::vec2(50, 100));
  EXPECT_EQ(glm::vec2(c[2]), glm::vec2(150, 150));
}

TEST(UiWorld, APressHeldWhenAnAdCoversTheGameIsLiftedWhereItStoodWhenTheGameComesBack) {
  Engine engine;
  MakeOrthoCamera();
  auto* hero = MakeBox("hero", {0, 0, 0})->AddComponent<Presses>();
  Input::PointerDown({540, 960});
  engine.Step(1 / 60.0f);
  ASSERT_EQ(hero->down, 1);

  // A video starts: the finger goes on moving and is lifted while the ad shows.
  engine.System<Application>().SetCovered(true);
  Input::PointerMove({900, 300});
  engine.Step(1 / 60.0f);
  Input::PointerUp({900, 300});
  engine.Step(1 / 60.0f);
  EXPECT_EQ(hero->up, 0);  // the game sees nothing while in the background

  // The release is delivered in the first step after this, so the hero is not left pressed.
  engine.System<Application>().SetCovered(false);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(hero->up, 1);
  EXPECT_EQ(Input::mousePosition().x, 540.0f);  // lifted where it stood, not where it went
  // Compared with a snapshot, as only a further drag would show that the press is still held.
  const int drags = hero->drag;
  engine.Step(1 / 60.0f);
  EXPECT_EQ(hero->drag, drags);  // and no longer held
}
