#include "content/level/LevelScene.h"

#include "battle/LevelData.h"
#include "battle/LobbyManager.h"
#include "content/level/LevelTemplates.h"
#include "content/level/UnplayableLevel.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Palette.h"
#include "platform/render/ShapeRenderer.h"

namespace {
namespace pal = engine::palette;

// Reward buffs that may appear on the hero's tower: one of each weapon kind and the shield.
const std::vector<std::string> kRewardBuffs = {"Shield", "Weapon_2", "Weapon_6", "Weapon_11",
                                               "Weapon_18"};

engine::Camera* TemplateCamera(engine::Transform* parent, const char* name, glm::vec3 position,
                               glm::vec3 euler) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetPosition(position);
  go->transform()->SetEulerAngles(euler);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // Only its placement is used: the level manager copies it onto the main camera.
  camera->SetEnabled(false);
  return camera;
}

void Slab(engine::Transform* parent, const char* name, glm::vec3 at, glm::vec3 size,
          glm::vec4 color, int sortingOrder = -10) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  auto* shape = go->AddComponent<engine::ShapeRenderer>();
  shape->SetShape(engine::ShapeKind::Box);
  shape->SetSize(size);
  shape->SetColor(color);
  shape->SetSortingOrder(sortingOrder);
}

constexpr int kEarthFaceSortingOrder = 100;

// Grass the towers stand on, over earth that fills the view below them.
void Ground(engine::Transform* parent) {
  Slab(parent, "Earth", {30.0f, -20.5f, 4.0f}, {160.0f, 40.0f, 12.0f}, pal::kDirt);
  Slab(parent, "Grass", {30.0f, -0.25f, 4.0f}, {160.0f, 0.5f, 12.0f}, pal::kGrass);
  // The earth's face, just in front of the towers' plane and drawn over everything: swords,
  // ragdolls and debris that fall through the ground disappear into it instead of showing over
  // the dirt. Its top stays under the grass's front edge, so nothing standing on the ground is
  // hidden.
  Slab(parent, "EarthFace", {30.0f, -21.0f, -1.0f}, {160.0f, 40.0f, 0.1f}, pal::kDirt,
       kEarthFaceSortingOrder);
}
}  // namespace

void BuildLevelScene(engine::Scene&, const LevelData& level) {
  engine::GameObject* root = engine::GameObject::Create("Level");
  engine::GameObject* managerObject = engine::GameObject::Create("LobbyManager", root->transform());
  auto* lm = managerObject->AddComponent<LobbyManager>();

  // Looking down on the towers from the front: the horizontal view frames the player's tower and
  // the first enemy tower, the vertical view the whole stack.
  lm->camera = TemplateCamera(root->transform(), "Camera", {6.5f, 12.0f, -15.0f}, {25.0f, 0, 0});
  lm->cameraVertical =
      TemplateCamera(root->transform(), "CameraVertical", {0.0f, 13.5f, -15.0f}, {15.0f, 0, 0});
  engine::GameObject* anchor = engine::GameObject::Create("OriginalTower", root->transform());
  lm->originalTower = anchor;

  lm->levelManagerData = level.levelManagerData;
  lm->listTowerData = level.listTowerData;
  lm->listBuffPrefabs = kRewardBuffs;
  lm->playerPrefab = level_scene::kHeroTemplate;
  lm->floorPrefab = level_templates::kFloor;
  lm->playerFloorPrefab = level_templates::kPlayerFloor;
  lm->summitPrefab = level_templates::kSummit;
  Ground(root->transform());
}

void BuildUnplayableLevelScene(engine::Scene&, const std::string& why) {
  engine::GameObject::Create("UnplayableLevel")->AddComponent<UnplayableLevel>()->why = why;
}
