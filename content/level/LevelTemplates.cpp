/*
 * Builds the pieces that a level's towers are stacked from, using plain shapes and sprites: an
 * enemy floor, a player's floor and a tower top. RegisterLevelTemplates hands the three builders
 * to the prefab registry under fixed names. Each builder makes a root under the given parent,
 * hangs children on it and stores the ones the root's component needs in that component's fields.
 * Both floors share the collider, the part layout and the measurements, so a change to those
 * alters both. Local y 0 is the bottom of a floor, and figures spawn at kStandHeight above it.
 */
#include "content/level/LevelTemplates.h"

#include <string>

#include "battle/Floor.h"
#include "battle/PlayerFloor.h"
#include "battle/SummitMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Palette.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteNames.h"
#include "platform/render/SpriteRenderer.h"

namespace {
namespace lt = level_templates;
namespace pal = engine::palette;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

constexpr float kHeight = Floor::kHeight;
constexpr float kHalfWidth = lt::kFloorWidth * 0.5f;
// Half of this is 1, so a floor's front face is at z -1, and the highlight at -1.1 and the lock at
// -1.3 clear it.
constexpr float kDepth = 2.0f;
constexpr float kPillarWidth = 0.4f;
constexpr int kPillarBlocks = 5;
// The highlight and the lock stand in front of the figures (the camera looks along +z).
constexpr float kHighlightZ = -1.1f;
constexpr float kLockZ = -1.3f;

// Placed in local coordinates, so a part keeps its place on the floor wherever the root is put.
GameObject* Child(Transform* parent, const std::string& name, glm::vec3 localPosition) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

// Adds one more renderer on every call, so an object can carry several shapes, as the gates and
// the flag do. `center` moves the drawn shape away from the object's origin, which leaves the
// origin free to act as a hinge or a foot.
engine::ShapeRenderer* Shape(GameObject* go, ShapeKind kind, glm::vec3 size, glm::vec4 color,
                             glm::vec3 center = glm::vec3(0.0f)) {
  auto* shape = go->AddComponent<engine::ShapeRenderer>();
  shape->SetShape(kind);
  shape->SetSize(size);
  shape->SetCenter(center);
  shape->SetColor(color);
  return shape;
}

GameObject* Part(Transform* parent, const std::string& name, glm::vec3 at, glm::vec3 size,
                 glm::vec4 color) {
  GameObject* go = Child(parent, name, at);
  Shape(go, ShapeKind::Box, size, color);
  return go;
}

// Centred half a height up, so the box reaches from the root's origin at the bottom to the floor's
// full height.
void FloorCollider(GameObject* root) {
  auto* collider = root->AddComponent<engine::BoxCollider>();
  collider->SetSize({lt::kFloorWidth, kHeight, kDepth});
  collider->SetCenter({0.0f, kHeight * 0.5f, 0.0f});
}

// The fourteen parts every floor that can burst has: 0 back wall, 1 floor plate, 2 window,
// 3 top piece, 4–8 left pillar, 9–13 right pillar (bottom to top).
std::vector<engine::Ref<GameObject>> BuildParts(Transform* root, glm::vec4 wall, glm::vec4 wallDark,
                                                glm::vec4 plate) {
  std::vector<engine::Ref<GameObject>> parts;
  const float inner = kHeight - lt::kStandHeight;
  // The order of these calls is the part numbering, so a new part in between would shift every
  // index after it.
  parts.emplace_back(Part(root, "BackWall", {0, lt::kStandHeight + inner * 0.5f, kDepth * 0.5f},
                          {lt::kFloorWidth, inner, 0.2f}, wall));
  parts.emplace_back(Part(root, "Plate", {0, lt::kStandHeight * 0.5f, 0},
                          {lt::kFloorWidth, lt::kStandHeight, kDepth}, plate));
  parts.emplace_back(
      Part(root, "Window", {0, 2.7f, kDepth * 0.5f - 0.15f}, {1.2f, 1.3f, 0.05f}, wallDark));
  parts.emplace_back(
      Part(root, "Top", {0, kHeight - 0.15f, 0}, {lt::kFloorWidth + 0.2f, 0.3f, kDepth}, plate));
  const float block = inner / kPillarBlocks;
  // The left side runs first and j counts from the bottom, so left block 2 gets index 4 + 2 = 6
  // and right block 2 gets 9 + 2 = 11.
  for (float side : {-1.0f, 1.0f})
    for (int j = 0; j < kPillarBlocks; ++j) {
      const float y = lt::kStandHeight + block * (static_cast<float>(j) + 0.5f);
      // The pillars' outer faces are flush with the floor's edge: 2.5 - 0.2 puts their centre at
      // 2.3. The factor 0.96 leaves a thin seam between blocks.
      parts.emplace_back(Part(root, (side < 0 ? "PillarL" : "PillarR") + std::to_string(j),
                              {side * (kHalfWidth - kPillarWidth * 0.5f), y, 0},
                              {kPillarWidth, block * 0.96f, kDepth}, j % 2 ? wallDark : wall));
    }
  return parts;
}

engine::SpriteRenderer* Highlight(Transform* root, const char* name, const char* sprite,
                                  glm::vec4 color) {
  GameObject* go = Child(root, name, {0, kHeight * 0.5f, kHighlightZ});
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSize({lt::kFloorWidth, kHeight});
  renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
  renderer->SetColor(color);
  renderer->SetSortingOrder(5);
  // Switched off before it is returned, so a floor starts unlit; showing the highlight takes
  // activating the object, not just colouring the renderer.
  go->SetActive(false);
  return renderer;
}

// The gates hinge on the floor's sides and swing open about their own y axis.
GameObject* Gate(Transform* lock, const char* name, float side) {
  GameObject* hinge = Child(lock, name, {side * kHalfWidth, lt::kStandHeight, 0});
  const float inner = kHeight - lt::kStandHeight;
  // The box is shifted half its width towards the middle: for side -1 the hinge is at x -2.5 and
  // the panel covers -2.5 to 0, where it meets the right gate.
  Shape(hinge, ShapeKind::Box, {kHalfWidth, inner, 0.15f}, pal::kWood,
        {-side * kHalfWidth * 0.5f, inner * 0.5f, 0});
  for (float y : {0.25f, 0.75f})
    Shape(hinge, ShapeKind::Box, {kHalfWidth, 0.2f, 0.18f}, pal::kMetalDark,
          {-side * kHalfWidth * 0.5f, inner * y, -0.02f});
  return hinge;
}

GameObject* BuildFloor(Transform* parent) {
  GameObject* root = GameObject::Create("Floor", parent);
  root->SetLayer(lt::kFloorLayer);
  FloorCollider(root);
  auto* floor = root->AddComponent<Floor>();

  for (int i = 0; i < lt::kSlotCount; ++i) {
    // Centres the row on the floor: with five slots, i from 0 to 4 gives x -2, -1, 0, 1 and 2.
    const float x = (static_cast<float>(i) - (lt::kSlotCount - 1) * 0.5f) * lt::kSlotSpacing;
    floor->listSpawnPos.push_back(
        {Child(root->transform(), "Slot" + std::to_string(i), {x, lt::kStandHeight, 0})});
  }
  floor->listMesh =
      BuildParts(root->transform(), pal::kStoneEnemy, pal::kStoneEnemyDark, pal::kWood);

  floor->selectSprite =
      Highlight(root->transform(), "SelectSprite", engine::sprites::kRounded, pal::kHighlight);
  floor->selectSpriteOutline = Highlight(root->transform(), "SelectSpriteOutline",
                                         engine::sprites::kRoundedOutline, pal::kHighlightOutline);
  floor->targetColor = glm::vec4(glm::vec3(pal::kHighlight), 0.2f);
  floor->targetColorOutline = pal::kWhite;

  // Gates, shackle and body all hang under this one object, so switching it off hides the whole
  // lock.
  GameObject* lock = Child(root->transform(), "Lock", {0, 0, kLockZ});
  floor->lockGateLeft = Gate(lock->transform(), "GateLeft", -1.0f);
  floor->lockGateRight = Gate(lock->transform(), "GateRight", 1.0f);
  GameObject* shackle = Child(lock->transform(), "LockUp", {0, 2.85f, -0.3f});
  auto* bow = Shape(shackle, ShapeKind::Line, {1, 1, 1}, pal::kMetal);
  // The bow's ends reach down to y 2.85 - 0.2 = 2.65, below the body's top edge at 2.35 + 0.425 =
  // 2.775, and lie a little behind it, so the shackle looks stuck into the body.
  bow->SetPoints({{-0.3f, -0.2f}, {-0.3f, 0.2f}, {0.0f, 0.45f}, {0.3f, 0.2f}, {0.3f, -0.2f}});
  bow->SetLineWidth(0.16f);
  GameObject* body = Child(lock->transform(), "LockDown", {0, 2.35f, -0.35f});
  Shape(body, ShapeKind::RoundedRect, {1.0f, 0.85f, 0.2f}, pal::kGold);
  auto* hole = Child(body->transform(), "Keyhole", {0, 0, -0.05f});
  Shape(hole, ShapeKind::Circle, {0.22f, 0.22f, 0.1f}, pal::kInk);
  floor->lockUp = shackle;
  floor->lockDown = body;
  floor->theLock = lock;
  lock->SetActive(false);
  return root;
}

GameObject* BuildPlayerFloor(Transform* parent) {
  GameObject* root = GameObject::Create("PlayerFloor", parent);
  root->SetLayer(lt::kFloorPlayerLayer);
  FloorCollider(root);
  auto* floor = root->AddComponent<PlayerFloor>();
  // The same spots a converted enemy floor uses: slot 1 for the hero, slot 2 for a reward.
  floor->spawnTransform =
      Child(root->transform(), "Spawn", {-lt::kSlotSpacing, lt::kStandHeight, 0});
  floor->rewardSpawnTransform = Child(root->transform(), "RewardSpawn", {0, lt::kStandHeight, 0});
  // Only converted enemy floors burst, so these parts are not listed.
  BuildParts(root->transform(), pal::kStone, pal::kStoneDark, pal::kWoodDark);
  return root;
}

GameObject* BuildSummit(Transform* parent) {
  GameObject* root = GameObject::Create("Summit", parent);
  auto* meshes = root->AddComponent<SummitMeshes>();
  // The parts are children of the intact top: they are its look until it bursts, and once
  // detached from the hidden top they show on their own.
  GameObject* whole = Child(root->transform(), "Roof", {0, 0, 0});
  meshes->summit = whole;
  const float merlon = lt::kFloorWidth / 5.0f;
  // Five equal fields of width 1 with the odd ones skipped: merlons stand at x -2, 0 and 2 with
  // gaps between them.
  for (int i = 0; i < 5; ++i) {
    if (i % 2) continue;
    const float x = -kHalfWidth + merlon * (static_cast<float>(i) + 0.5f);
    meshes->listMeshes.emplace_back(Part(whole->transform(), "Merlon" + std::to_string(i),
                                         {x, 0.45f, 0}, {merlon, 0.9f, kDepth}, pal::kStoneEnemy));
  }
  meshes->listMeshes.emplace_back(Part(whole->transform(), "Base", {0, 0.15f, 0},
                                       {lt::kFloorWidth + 0.3f, 0.3f, kDepth + 0.2f},
                                       pal::kStoneEnemyDark));
  for (int i = 0; i < 3; ++i) {
    // Each tier's top is 1.1 narrower than its base and so as wide as the next base: 3.6, 2.5,
    // 1.4. Tiers are 0.8 high and 0.8 apart, so they stack without a gap from y 1.2 to 3.6, where
    // the flag stands.
    const float w = 3.6f - 1.1f * static_cast<float>(i);
    GameObject* tier = Child(whole->transform(), "Roof" + std::to_string(i),
                             {0, 1.2f + 0.8f * static_cast<float>(i), 0.3f});
    auto* shape = Shape(tier, ShapeKind::Polygon, {1, 1, 1}, pal::kRoofEnemy);
    shape->SetPoints(
        {{-w * 0.5f, 0}, {w * 0.5f, 0}, {w * 0.5f - 0.55f, 0.8f}, {-w * 0.5f + 0.55f, 0.8f}});
    meshes->listMeshes.emplace_back(tier);
  }
  GameObject* flag = Child(whole->transform(), "Flag", {0, 3.6f, 0.3f});
  Shape(flag, ShapeKind::Box, {0.08f, 1.2f, 0.08f}, pal::kWoodDark, {0, 0.6f, 0});
  auto* cloth = Shape(flag, ShapeKind::Polygon, {1, 1, 1}, pal::kGold);
  cloth->SetPoints({{0.04f, 1.2f}, {0.85f, 1.0f}, {0.04f, 0.75f}});
  meshes->listMeshes.emplace_back(flag);
  return root;
}
}  // namespace

void RegisterLevelTemplates() {
  engine::LayerMask::SetLayerName(lt::kFloorLayer, "Floor");
  engine::LayerMask::SetLayerName(lt::kFloorPlayerLayer, "FloorPlayer");
  // BuildLevelScene gives these same name constants to the level manager, so the registration has
  // to come before a level's towers are built.
  engine::Prefabs::Register(lt::kFloor, BuildFloor);
  engine::Prefabs::Register(lt::kPlayerFloor, BuildPlayerFloor);
  engine::Prefabs::Register(lt::kSummit, BuildSummit);
}
