/*
 * Builds the castle scene in code: backdrop, towers with stacked rooms, camera, hero and confetti,
 * all under one "Castle" object. BuildCastleScene creates the manager first, then BuildTower calls
 * BuildRoom, which calls BuildRoomCanvas; each stores the points, template names and widgets it
 * makes in the component it works on. Shared constants tie the parts together, so walls, colliders
 * and canvases follow the room size, while many smaller offsets are plain numbers to check by
 * hand. Links to the user interface are set only when a game manager and a controller exist.
 */
#include "content/scenes/CastleScene.h"

#include <string>

#include "castle/BrothelManager.h"
#include "castle/BrothelRoom.h"
#include "castle/BrothelTower.h"
#include "castle/IBrothelHints.h"
#include "castle/PlayerBrothel.h"
#include "castle/UiCastle.h"
#include "content/castle/CastleTemplates.h"
#include "core/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteNames.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiTop.h"
#include "ui/UiTutorial.h"
#include "ui/framework/UiController.h"
#include "ui/framework/UiFactory.h"

namespace {
namespace ct = castle_templates;
namespace pal = engine::palette;
namespace s = engine::sprites;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

// Tower-local world units; the ground line is y = 0 and the camera looks along +z.
constexpr float kTowerSpacing = 30.0f;  // towers stand side by side, one on screen at a time
// Height of the lowest room's floor line. Room i starts at 2.2 + i * 2.15, so room 2 starts at
// 6.5.
constexpr float kRoomBase = 2.2f;       // the courtyard in front of the gate
constexpr float kRoomHeight = 2.15f;
constexpr float kRoomWidth = 14.0f;
// The camera looks along +z, so a smaller z is nearer to it: the wall at 2.3 is behind the
// collider at 1.5, the lock overlay at 0.9 is in front of both, and people stand at 0.
constexpr float kWallZ = 2.3f;
constexpr float kColliderZ = 1.5f;
constexpr float kCanvasZ = 0.9f;
constexpr float kPixelsPerUnit = 60.0f;
constexpr glm::vec3 kCameraOffset{0.0f, 12.33f, -20.0f};
constexpr float kGirlSlotsX[] = {-5.4f, -3.6f};
constexpr float kCustomerSlotsX[] = {3.6f, 5.4f};
constexpr float kWaitingGirlsX[] = {-3.0f, -4.3f, -5.6f, -6.9f, -8.2f};
constexpr float kWaitingCustomersX[] = {3.0f, 4.3f, 5.6f, 6.9f, 8.2f};

// The position is local to the parent, so whatever is built under a room or tower moves with it.
GameObject* Child(Transform* parent, const std::string& name, glm::vec3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return go;
}

engine::ShapeRenderer* Shape(Transform* parent, const std::string& name, ShapeKind kind,
                             glm::vec3 at, glm::vec3 size, glm::vec4 color, float shading = 0.3f) {
  GameObject* go = Child(parent, name, at);
  auto* shape = go->AddComponent<engine::ShapeRenderer>();
  shape->SetShape(kind);
  shape->SetSize(size);
  shape->SetColor(color);
  shape->SetShading(shading);
  return shape;
}

// The tutorial screen sits above the castle; the scene hands the castle its hints.
class TutorialHints : public IBrothelHints {
 public:
  // Each hint call looks the tutorial up again and does nothing when it is not there, so the
  // castle can switch hints without checking for a user interface.
  void TurnOnTutBrothel() override {
    if (UiTutorial* t = Tutorial()) t->TurnOnTutBrothel();
  }
  void TurnOffTutBrothel() override {
    if (UiTutorial* t = Tutorial()) t->TurnOffTutBrothel();
  }
  void TurnOnTutBrothelPlayer() override {
    if (UiTutorial* t = Tutorial()) t->TurnOnTutBrothelPlayer();
  }
  void TurnOffTutBrothelPlayer() override {
    if (UiTutorial* t = Tutorial()) t->TurnOffTutBrothelPlayer();
  }

 private:
  // Nothing is cached, so no pointer to the screen is kept between calls. A missing manager or
  // controller gives null.
  static UiTutorial* Tutorial() {
    GameManager* gm = GameManager::Instance();
    UiController* ui = gm ? gm->UiController() : nullptr;
    return ui ? ui->UiTutorial() : nullptr;
  }
};

void BuildBackdrop(Transform* root) {
  for (int t = 0; t < kCastleTowerCount; ++t) {
    const float x = t * kTowerSpacing;
    // The sky only where the tower does not cover it: the frame is drawn in software, so
    // every pixel drawn twice costs.
    Shape(root, "SkyTop", ShapeKind::Box, {x, 28.0f, 40}, {kTowerSpacing, 9.0f, 0.1f}, pal::kSkyTop,
          0.0f);
    // Each strip fills the space between a wall and the halfway line to the next tower. For the
    // tower at x = 0 the right strip is centred on 11.2 and 7.6 wide, so it runs from 7.4 to 15.
    // The wall's outer edge is at 7.6, so the strip starts 0.2 behind it and no gap shows.
    for (float side : {-1.0f, 1.0f})
      Shape(root, "SkySide", ShapeKind::Box,
            {x + side * (kTowerSpacing * 0.25f + kRoomWidth * 0.25f + 0.2f), 10.0f, 40},
            {kTowerSpacing * 0.5f - kRoomWidth * 0.5f - 0.4f, 28.0f, 0.1f}, pal::kSkyTop, 0.0f);
    Shape(root, "Cloud", ShapeKind::Circle, {x - 6.5f, 26.0f, 35}, {3.4f, 2.2f, 0.1f}, pal::kCloud,
          0.0f);
    Shape(root, "Cloud", ShapeKind::Circle, {x + 7.0f, 20.0f, 35}, {2.8f, 1.8f, 0.1f}, pal::kCloud,
          0.0f);
    Shape(root, "Hill", ShapeKind::Circle, {x - 8.0f, 1.0f, 30}, {16, 10, 0.1f}, pal::kHillFar,
          0.0f);
    Shape(root, "Hill", ShapeKind::Circle, {x + 9.0f, 0.5f, 30}, {14, 8, 0.1f}, pal::kHillFar,
          0.0f);
  }
  // Ground and path both have their top at y = 0, the line the waiting people stand on. They run
  // from x = -30 to 60, which leaves 30 beyond the towers at 0 and 30.
  Shape(root, "Ground", ShapeKind::Box, {15, -3.0f, 3}, {90, 6, 8}, pal::kGrass, 0.2f);
  Shape(root, "Path", ShapeKind::Box, {15, -0.15f, -0.5f}, {90, 0.3f, 3}, pal::kDirt, 0.2f);
}

engine::Image* Widget(Transform* parent, const std::string& name, const std::string& sprite,
                      const UiLayout& layout, glm::vec4 color) {
  engine::Image* image = UiFactory::Image(parent, name, sprite, layout, color);
  image->SetRaycastTarget(false);
  return image;
}

// Creates the back and then the fill over it, and returns only the fill, which starts empty. The
// fill is 4 smaller in width and height, so the back still shows at its edges.
engine::Image* FillBar(Transform* parent, const std::string& name, glm::vec4 color) {
  Widget(parent, name + "Back", "", UiLayout::At({0.5f, 0.0f}, {0, 14}, {520, 26}), pal::kBarBack);
  engine::Image* fill =
      Widget(parent, name, "", UiLayout::At({0.5f, 0.0f}, {0, 14}, {516, 22}), color);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  return fill;
}

engine::SpriteRenderer* Sprite(Transform* parent, const std::string& name, const char* sprite,
                               glm::vec3 at, glm::vec2 size, int sorting) {
  GameObject* go = Child(parent, name, at);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetSize(size);
  r->SetSortingOrder(sorting);
  return r;
}

// A tag on the lock overlay: a plate with an icon and a word or the price.
GameObject* Tag(Transform* parent, const char* name, const char* plate, const char* icon,
                engine::TextMesh** label, const std::string& text, glm::vec4 color) {
  // Plate, icon and text use sorting orders 4, 5 and 6, above the overlay panel's 2, so the tag
  // stays readable on the panel. The label pointer may be null when the caller has no need to
  // change the text.
  GameObject* go = Child(parent, name, {0.65f, 0.15f, -0.05f});
  auto* back = go->AddComponent<engine::SpriteRenderer>();
  back->SetSprite(plate);
  back->SetSize({5.8f, 1.3f});
  back->SetDrawMode(engine::SpriteDrawMode::Sliced);
  back->SetSortingOrder(4);
  Sprite(go->transform(), "Icon", icon, {-2.05f, 0, -0.02f}, {1.1f, 1.1f}, 5);
  GameObject* textObject = Child(go->transform(), "Text", {0.55f, 0, -0.02f});
  auto* t = textObject->AddComponent<engine::TextMesh>();
  t->SetText(text);
  t->SetFontSize(0.85f);
  t->SetColor(color);
  t->SetBold(true);
  t->SetSortingOrder(6);
  if (label) *label = t;
  return go;
}

// The lock overlay: a dark panel in front of the room's wall, behind the people (so a hero
// carried over it shows), with the lock, the price tag or the video tag, and the room's canvas
// in the world holding the two fills (price paid, video hold) along its foot.
void BuildRoomCanvas(BrothelRoom* room, Transform* parent) {
  // The panel is the parent of the lock, both tags and the canvas, so switching overlayObject off
  // hides them together. It is 0.15 smaller than the room each way, 13.85 by 2.0, which leaves a
  // narrow edge of the room visible.
  engine::ShapeRenderer* panel =
      Shape(parent, "Overlay", ShapeKind::Box, {0, kRoomHeight * 0.5f, kCanvasZ},
            {kRoomWidth - 0.15f, kRoomHeight - 0.15f, 0.05f}, {0.24f, 0.2f, 0.33f, 1.0f}, 0.1f);
  panel->SetSortingOrder(2);
  room->overlayObject = panel->gameObject();
  Transform* o = panel->transform();
  Sprite(o, "Lock", s::kLock, {-3.9f, 0.15f, -0.05f}, {1.2f, 1.2f}, 4);
  engine::TextMesh* price = nullptr;
  // The price tag hands back its text so that the amount can be changed later; the video tag keeps
  // its fixed word. Both tags sit at the same place, so showing them together makes them overlap.
  room->coinObject = Tag(o, "PriceTag", s::kPanelDark, s::kCoin, &price, "0", pal::kGold);
  room->coinText = price;
  room->watchObject = Tag(o, "VideoTag", s::kButtonPurple, s::kVideo, nullptr, "FREE", pal::kWhite);

  GameObject* go = Child(o, "RoomCanvas", {0, 0, -0.05f});
  engine::RectTransform* rt = engine::RectTransform::Of(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetRaycastEnabled(false);
  canvas->SetSortingOrder(8);
  // The canvas is sized in pixels and scaled back to world units: 14 by 2.15 units become 840 by
  // 129 pixels, and the scale of 1/60 makes them cover the room again. Both lines must use the
  // same factor.
  rt->SetSizeDelta({kRoomWidth * kPixelsPerUnit, kRoomHeight * kPixelsPerUnit});
  go->transform()->SetLocalScale(glm::vec3(1.0f / kPixelsPerUnit));
  room->roomCanvas = canvas;
  room->progressImage = FillBar(go->transform(), "progressImage", pal::kGold);
  room->progressImageVideo = FillBar(go->transform(), "progressImageVideo", pal::kButtonPurple);
}

// The room's origin is the middle of its floor line, so heights inside it are measured from there.
// Index 0 is the lowest room.
BrothelRoom* BuildRoom(Transform* tower, int index) {
  const float y = kRoomBase + index * kRoomHeight;
  GameObject* go = Child(tower, "Room" + std::to_string(index), {0, y, 0});
  go->SetLayer(ct::kRoomLayer);
  // The collider is raised by half the room's height because the origin is at the foot. It covers
  // the full width and height, so the colliders of stacked rooms meet without a gap. As a trigger
  // it can be detected without blocking movement.
  auto* collider = go->AddComponent<engine::BoxCollider>();
  collider->SetSize({kRoomWidth, kRoomHeight, 1.0f});
  collider->SetCenter({0, kRoomHeight * 0.5f, kColliderZ});
  collider->SetIsTrigger(true);
  auto* room = go->AddComponent<BrothelRoom>();
  Transform* t = go->transform();

  // The room itself: a warm wall, a wooden floor, a lamp and curtains at the window.
  const glm::vec4 wall = index % 2 ? pal::kStone : pal::kStoneDark;
  Shape(t, "Wall", ShapeKind::Box, {0, kRoomHeight * 0.5f, kWallZ}, {kRoomWidth, kRoomHeight, 0.2f},
        wall, 0.15f);
  Shape(t, "Floor", ShapeKind::Box, {0, 0.08f, 1.4f}, {kRoomWidth, 0.16f, 2.0f}, pal::kWood, 0.3f);
  Shape(t, "Window", ShapeKind::RoundedRect, {0, 1.25f, kWallZ - 0.12f}, {1.3f, 1.0f, 0.1f},
        pal::kSkyBottom, 0.0f);
  Shape(t, "CurtainL", ShapeKind::Box, {-0.75f, 1.25f, kWallZ - 0.15f}, {0.3f, 1.1f, 0.05f},
        pal::kHeart, 0.2f);
  Shape(t, "CurtainR", ShapeKind::Box, {0.75f, 1.25f, kWallZ - 0.15f}, {0.3f, 1.1f, 0.05f},
        pal::kHeart, 0.2f);
  Shape(t, "Lamp", ShapeKind::Sphere, {-1.8f, 1.8f, kWallZ - 0.2f}, {0.3f, 0.3f, 0.3f},
        pal::kGoldLight, 0.1f);

  // The standing points lie at 0.16, the top of the floor board, whose centre is at 0.08 with a
  // height of 0.16. A change to the board has to be repeated in the slots below.
  room->playerSpawnTransform = Child(t, "PlayerSpawn", {0, 0.16f, 0})->transform();
  // The count of two matches the length of both slot arrays; a higher count would read past their
  // ends.
  for (int p = 0; p < 2; ++p) {
    room->listGirlSpawnTransform.emplace_back(
        Child(t, "GirlSlot" + std::to_string(p), {kGirlSlotsX[p], 0.16f, 0})->transform());
    room->listCustomerTransform.emplace_back(
        Child(t, "CustomerSlot" + std::to_string(p), {kCustomerSlotsX[p], 0.16f, 0})->transform());
  }
  room->listGirlPrefab = {ct::kGirl};
  room->listCustomerPrefab = {ct::kCustomer};
  room->coinPrefab = ct::kCoinFly;
  room->fxDecoration = ct::kFxDecoration;
  room->fxSpawnPos = Child(t, "FxSpawn", {0, kRoomHeight - 0.3f, 1.0f})->transform();
  room->fxPurchase = ct::kFxPurchase;
  BuildRoomCanvas(room, t);
  return room;
}

BrothelTower* BuildTower(Transform* root, int index) {
  GameObject* go = Child(root, "Tower" + std::to_string(index), {index * kTowerSpacing, 0, 0});
  auto* tower = go->AddComponent<BrothelTower>();
  Transform* t = go->transform();
  // The rooms' upper edge, on which battlements, roof and flag are placed. Four rooms, for
  // example, would give 2.2 + 4 * 2.15 = 10.8.
  const float top = kRoomBase + kCastleRoomsPerTower * kRoomHeight;
  const glm::vec4 roof = index == 0 ? pal::kRoofEnemy : pal::kRoofPlayer;
  // Walls, battlements, roof and the gate over the courtyard.
  Shape(t, "WallLeft", ShapeKind::Box, {-kRoomWidth * 0.5f - 0.3f, top * 0.5f, 1.3f},
        {0.6f, top, 2.4f}, pal::kStoneDark);
  Shape(t, "WallRight", ShapeKind::Box, {kRoomWidth * 0.5f + 0.3f, top * 0.5f, 1.3f},
        {0.6f, top, 2.4f}, pal::kStoneDark);
  Shape(t, "Base", ShapeKind::Box, {0, kRoomBase * 0.5f, 2.0f}, {kRoomWidth, kRoomBase, 1.0f},
        pal::kStoneEnemy);
  Shape(t, "Gate", ShapeKind::RoundedRect, {0, 1.0f, 1.4f}, {2.0f, 2.0f, 0.1f}, pal::kWoodDark,
        0.2f);
  // Eight blocks 1 wide at a step of 2, from x = -7 to 7, leave gaps as wide as the blocks. Their
  // centre is half their height above the top, so they rest on it.
  for (int i = 0; i < 8; ++i)
    Shape(t, "Merlon", ShapeKind::Box, {-7.0f + i * 2.0f, top + 0.35f, 1.3f}, {1.0f, 0.7f, 2.0f},
          pal::kStone);
  auto* roofShape = Shape(t, "Roof", ShapeKind::Polygon, {0, top + 0.7f, 1.3f}, {1, 1, 1}, roof);
  // The points are relative to the roof's position, level with the tops of the battlements. The
  // peak is 1.6 higher, at top + 2.3, and the flagpole starts at top + 2.0, so its foot is sunk
  // into the roof.
  roofShape->SetPoints({{-4.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 1.6f}});
  Shape(t, "Flag", ShapeKind::Box, {0, top + 2.6f, 1.3f}, {0.1f, 1.2f, 0.1f}, pal::kWoodDark);

  // Rooms are added from the bottom up, so the position in the list is the room's index.
  for (int i = 0; i < kCastleRoomsPerTower; ++i)
    tower->listBrothelRoom.emplace_back(BuildRoom(t, i));
  // The waiting people stand on the courtyard ground in front of the gate.
  for (float x : kWaitingGirlsX)
    tower->originGirlSpawn.emplace_back(Child(t, "GirlSpawn", {x, 0, 0})->transform());
  // As with the girls, the places run outwards from the gate, 1.3 apart, so the first entry is the
  // nearest to it.
  for (float x : kWaitingCustomersX)
    tower->originCustomerSpawn.emplace_back(Child(t, "CustomerSpawn", {x, 0, 0})->transform());
  tower->originPlayerSpawn = Child(t, "PlayerSpawn", {0, 0, 0})->transform();
  // This point at x = 13 is past the outer wall at 7.6 but short of the halfway line at 15, so it
  // still belongs to this tower's part of the scene.
  tower->disappearTransform = Child(t, "Disappear", {13.0f, 0, 0})->transform();
  tower->topTransform = Child(t, "Top", {0, top, 0})->transform();
  for (float x : {-5.0f, 0.0f, 5.0f})
    tower->customerCoinTransform.emplace_back(Child(t, "CoinSpot", {x, 13.0f, -1.0f})->transform());
  return tower;
}

}  // namespace

void BuildCastleScene(engine::Scene&, const std::vector<D_BrothelRoom>& rooms) {
  GameObject* root = GameObject::Create("Castle");
  GameObject* view = Child(root->transform(), "CastleCamera", kCameraOffset);
  auto* camera = view->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // Disabled so that it does not draw a view of its own; the manager receives it together with the
  // same offset it was placed at.
  camera->SetEnabled(false);

  auto* manager = root->AddComponent<BrothelManager>();
  manager->camera = camera;
  manager->brothelRoomData = rooms;
  manager->cameraOffset = kCameraOffset;
  manager->listGirlPrefab = {ct::kGirl};
  manager->listCustomerPrefab = {ct::kCustomer};
  // The adapter holds no state, so it can be created before any user interface is available.
  manager->hints = std::make_shared<TutorialHints>();
  BuildBackdrop(root->transform());
  for (int i = 0; i < kCastleTowerCount; ++i)
    manager->listBrothelTower.emplace_back(BuildTower(root->transform(), i));
  // The hero's template has to be registered before this runs. If no object comes back,
  // playerController stays unset and the rest of the castle is still built.
  if (GameObject* hero = engine::Prefabs::Instantiate(ct::kHero, root->transform()))
    manager->playerController = hero->GetComponent<PlayerBrothel>();

  // Every step of this lookup may give null. The castle is then built without the gold counter's
  // text and icon, and those manager fields keep their defaults.
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm ? gm->UiController() : nullptr;
  if (UiTop* top = ui ? ui->Get<UiTop>() : nullptr) {
    if (top->TxtGold()) manager->topGoldText = top->TxtGold()->transform();
    manager->topCoinIcon = top->Coin();
  }
  // Confetti over the castle when the second tower opens.
  GameObject* confetti = Child(root->transform(), "fxConfetti", {0, 20.0f, -2.0f});
  auto* ps = confetti->AddComponent<engine::ParticleSystem>();
  engine::ApplyParticlePreset(*ps, engine::particles::kConfetti);
  // Set after the preset, so the preset cannot replace the order that draws the confetti in front.
  ps->SetSortingOrder(50);
  // Stays off until something activates it; the castle screen receives the object below when that
  // screen exists.
  confetti->SetActive(false);
  if (UiCastle* screen = ui ? ui->UiCastle() : nullptr) screen->fxConfetti = confetti;
}
