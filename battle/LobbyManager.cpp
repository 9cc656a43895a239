/*
 * Builds a level's towers, hero and boss from its data, places the main camera, and moves the
 * player's side forward as towers are cleared. Awake copies the settings that the building steps
 * read, Start refuses a level without towers, and SetUpLevelEnvironment fills listTower,
 * currentTower and currentTowerPlayer. The advance methods then consume listTower from the front,
 * so its order must stay the order of the level data. The camera introductions read the same
 * towers to find their views, and each path through them leads to EnterInGame.
 */
#include "battle/LobbyManager.h"

#include "battle/BossController.h"
#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "battle/PlayerFloor.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/LayerMask.h"
#include "platform/tween/Tweens.h"
#include "progress/ILevelInfo.h"
#include "util/CameraController.h"

namespace {

// An introduction lasts 0.5 + 2 + 0.5 + 2 = 5 seconds, after a first wait of 0.25 where the level
// has several towers.
constexpr float kIntroStartWait = 0.25f;
constexpr float kIntroPause = 0.5f;
constexpr float kIntroPan = 2.0f;
// Vertical levels with up to this many towers fit the view without a pan.
constexpr size_t kVerticalTowersInView = 4;
// The boss stands this many tower spacings past the last tower's slot.
constexpr float kBossSpacing = 1.7f;

glm::vec3 Midpoint(glm::vec3 a, glm::vec3 b) { return a + (b - a) * 0.5f; }
}  // namespace

LobbyManager* LobbyManager::instance() {
  // Also null when the current level is some other kind of BattleLevel.
  return dynamic_cast<LobbyManager*>(BattleLevel::instance());
}

void LobbyManager::Awake() {
  BattleLevel::Awake();
  rewardCounter = 0;
  GameManager* gm = GameManager::Instance();
  CameraController* holder = gm ? gm->MainCamera() : nullptr;
  // The game manager's camera comes first; the engine's main camera stands in when there is no
  // manager, holder or camera in it.
  mainCamera = holder && holder->Camera() ? holder->Camera() : engine::Camera::main();

  defaultPlayerPower = levelManagerData.defaultPlayerPower;
  gameplayType = levelManagerData.gameplayType;
  towerType = levelManagerData.towerType;
  unlockType = levelManagerData.UnlockType;

  // Needs towerType from the lines above. The offset chosen here is added to each view the
  // introductions pan to.
  if (towerType == TowerType::VERTICAL) {
    cameraOffset = cameraOffsetVertical;
    PlaceCamera(cameraVertical.get(), verticalCameraSize);
  } else {
    cameraOffset = cameraOffsetHorizontal;
    PlaceCamera(camera.get(), cameraSize);
  }
}

void LobbyManager::Start() {
  // Returning before the base class's Start keeps a level with nothing to fight from beginning.
  if (listTowerData.empty()) {
    engine::Debug::LogError(gameObject()->name() +
                            ": the level has no enemy tower; back to the lobby");
    if (GameManager* gm = GameManager::Instance()) gm->ReturnToMainMenu();
    return;
  }
  LevelManager::Start();
}

void LobbyManager::OnDestroy() { BattleLevel::OnDestroy(); }

void LobbyManager::PlaceCamera(engine::Camera* from, float size) {
  engine::Camera* to = mainCamera.get();
  // The template camera gets the size even when there is no main camera. Without a template, the
  // main camera keeps its place and takes only the size.
  if (from) from->SetOrthographicSize(size);
  if (!to) return;
  if (from) {
    to->transform()->SetPosition(from->transform()->position());
    to->transform()->SetRotation(from->transform()->rotation());
    to->SetOrthographic(from->orthographic());
  }
  to->SetOrthographicSize(size);
}

glm::vec3 LobbyManager::Anchor() const {
  // Every tower and the boss are placed relative to this point; without an original tower it is
  // the manager's own position.
  return originalTower ? originalTower->transform()->position() : transform()->position();
}

void LobbyManager::SetUpLevelEnvironment() {
  LevelManager::SetUpLevelEnvironment();
  // In both layouts currentTower is read after BuildEnemyTowers, which fills listTower.
  if (towerType == TowerType::HORIZONTAL) {
    BuildPlayerTower();
    BuildEnemyTowers(false);
    BuildBoss();
    currentTower = listTower.empty() ? nullptr : listTower.front();
    // Adds half the gap between the two towers to the offset. With the default values and the
    // player's tower at the origin, the first tower is at x = 8, so the camera starts at x = 2.5 +
    // 4 = 6.5.
    if (engine::Camera* cam = mainCamera.get(); cam && currentTower && currentTowerPlayer)
      cam->transform()->SetPosition(cameraOffset + (currentTower->transform()->position() -
                                                    currentTowerPlayer->transform()->position()) *
                                                       0.5f);
  } else {
    BuildEnemyTowers(true);
    BuildPlayerTower();
    // Recorded before AdvanceVerticalTower shortens the list; horizontal levels leave it at 0.
    originListTowerCount = static_cast<int>(listTower.size());
    currentTower = listTower.empty() ? nullptr : listTower.front();
  }
}

void LobbyManager::BuildPlayerTower() {
  engine::GameObject* towerObject = engine::GameObject::Create("PlayerTower");
  towerObject->transform()->SetPosition(Anchor());
  MoveToThisScene(towerObject, gameObject()->scene());
  auto* tower = towerObject->AddComponent<Tower_Player>();
  currentTowerPlayer = tower;
  // Only a horizontal tower gets a summit; AdvanceHorizontalTower later carries one over from each
  // cleared tower.
  engine::Transform* spawn = towerType == TowerType::HORIZONTAL
                                 ? tower->Init(playerFloorPrefab, summitPrefab)
                                 : tower->Init(playerFloorPrefab);

  // Without a spawn point the hero appears at the tower's foot.
  const glm::vec3 at = spawn ? spawn->position() : Anchor();
  engine::GameObject* hero = engine::Prefabs::Instantiate(playerPrefab, at, glm::quat(1, 0, 0, 0));
  if (!hero) return;  // the registry named the template
  MoveToThisScene(hero, gameObject()->scene());
  playerController = hero->GetComponent<::PlayerController>();
  if (!playerController) {
    engine::Debug::LogError("Template \"" + playerPrefab + "\" has no PlayerController");
    return;
  }
  // This is the spot the hero snaps back to when a drag ends over nothing.
  playerController->SetCurrentPos(spawn);
}

void LobbyManager::BuildEnemyTowers(bool vertical) {
  const glm::vec3 anchor = Anchor();
  for (size_t i = 0; i < listTowerData.size(); ++i) {
    // Step 0 is the player's own tower, so enemies start one step away: x = 8, 16, 24 for
    // horizontal towers and y = 4.5, 9, 13.5 for vertical ones, with the default spacings and the
    // anchor at the origin.
    const float step = static_cast<float>(i + 1);
    engine::GameObject* go = engine::GameObject::Create("Tower" + std::to_string(i));
    go->transform()->SetPosition(vertical ? anchor + glm::vec3(0, verticalOffsetY * step, 0)
                                          : anchor + glm::vec3(offset * step, 0, 0));
    MoveToThisScene(go, gameObject()->scene());
    auto* tower = go->AddComponent<Tower>();
    listTower.push_back(tower);
    if (vertical)
      tower->InitVertical(listTowerData[i], floorPrefab);
    else
      tower->Init(listTowerData[i], floorPrefab);
  }
}

void LobbyManager::BuildBoss() {
  // An empty name means a level without a boss.
  if (levelManagerData.bossPrefab.empty()) return;
  engine::GameObject* go = engine::Prefabs::Instantiate(levelManagerData.bossPrefab);
  if (!go) return;
  // With three towers at x = 8, 16 and 24, the boss stands at 8 * (3 + 1.7) = 37.6, which is 13.6
  // past the last one.
  const float slots = static_cast<float>(listTowerData.size()) + kBossSpacing;
  go->transform()->SetPosition(Anchor() + glm::vec3(offset * slots, 0, 0));
  MoveToThisScene(go, gameObject()->scene());
  boss = go->GetComponent<BossController>();
  if (!boss) {
    engine::Debug::LogError("Template \"" + levelManagerData.bossPrefab +
                            "\" has no BossController");
    return;
  }
  boss->SetPower(levelManagerData.bossPower);
}

PlayerFloor* LobbyManager::ConvertToPlayerFloor(Floor* floor, bool takeMeshes) {
  if (!floor) return nullptr;
  engine::GameObject* go = floor->gameObject();
  auto* playerFloor = go->AddComponent<PlayerFloor>();
  // A reference into the floor, so the slots and meshes must be read before the floor is destroyed
  // below.
  std::vector<Position>& slots = floor->ListSpawnPos();
  // With fewer slots the conversion still goes ahead, but the new floor has no standing or reward
  // spot.
  if (slots.size() >= 3) {
    playerFloor->spawnTransform = slots[1].slot;
    playerFloor->rewardSpawnTransform = slots[2].slot;
  } else {
    engine::Debug::LogError(go->name() + ": a floor needs three spawn slots to be stood on");
  }
  if (takeMeshes) playerFloor->listMesh = floor->ListMesh();
  floor->Destroy();
  go->SetLayer(engine::LayerMask::NameToLayer("FloorPlayer"));
  return playerFloor;
}

void LobbyManager::ChangeToPlayerFloor(Floor* floor) { ConvertToPlayerFloor(floor, false); }

void LobbyManager::AdvanceTower() {
  if (towerType == ::TowerType::HORIZONTAL)
    AdvanceHorizontalTower();
  else
    AdvanceVerticalTower();
}

void LobbyManager::AdvanceHorizontalTower() {
  Tower* cleared = CurrentTower();
  // Being called each frame is harmless while the tower still holds something to meet, as nothing
  // changes before this check.
  if (!cleared || !cleared->listInteractables.empty()) return;
  std::vector<Tower*>& towers = listTower;
  const bool moreTowers = towers.size() > 1;
  // The boss is faced only once the last tower is cleared; a last tower without a boss stays
  // current.
  const bool bossLeft = Boss() && towers.size() == 1;
  if (!moreTowers && !bossLeft) return;

  // Against the boss the hero's giant growth bursts this floor, so it keeps the floor's parts.
  Floor* first = cleared->listFloors.empty() ? nullptr : cleared->listFloors.front().get();
  PlayerFloor* playerFloor = ConvertToPlayerFloor(first, bossLeft);

  // The new behaviour goes onto the cleared tower's own object, so the floors and the hero
  // standing there stay where they are.
  auto* playerTower = cleared->gameObject()->AddComponent<Tower_Player>();
  SetCurrentTowerPlayer(playerTower);
  playerTower->SetSummit(cleared->Summit());
  const glm::vec3 base = cleared->transform()->position();
  // Two standing heights, the tower's base and one floor up: y = 0 and 4.5 for a tower at ground
  // level.
  playerTower->listSpawnPos = {base, base + glm::vec3(0, kFloorHeight, 0)};
  if (playerFloor) playerTower->listFloors.emplace_back(playerFloor->gameObject());

  if (!towers.empty() && towers.front() == cleared) towers.erase(towers.begin());
  // Its summit, position and object have all been read by now; only the Tower behaviour is
  // removed.
  cleared->Destroy();
  // Against the boss there is no current tower. That null also makes the check at the top return
  // on later frames, so the change happens once.
  SetCurrentTower(moreTowers && !towers.empty() ? towers.front() : nullptr);
}

void LobbyManager::AdvanceVerticalTower() {
  Tower* cleared = CurrentTower();
  std::vector<Tower*>& towers = listTower;
  // The last tower is left as it is, since there is no next one to face.
  if (!cleared || towers.size() < 2 || !cleared->listInteractables.empty()) return;
  SetCurrentTowerPlayer(cleared->gameObject()->AddComponent<Tower_Player>());
  if (towers.front() == cleared) towers.erase(towers.begin());
  cleared->Destroy();
  // At least one tower remains: the list held two or more and at most one was erased.
  SetCurrentTower(towers.front());
}

// Writes to the level data, not to the unlockType that Awake copied from it.
void LobbyManager::SetUnlockTypeData(::UnlockType value) { levelManagerData.UnlockType = value; }

void LobbyManager::MoveToThisScene(engine::GameObject* object, engine::Scene* scene) {
  if (object && scene) engine::Engine::Current().MoveGameObjectToScene(object, scene);
}

int LobbyManager::DisplayLevel() const {
  GameManager* gm = GameManager::Instance();
  const ILevelInfo* record = gm ? gm->DataLevel() : nullptr;
  // Also 1 when the manager has no progress record.
  return record ? record->DisplayLevel() : 1;
}

glm::vec3 LobbyManager::NearView() const {
  const glm::vec3 player =
      currentTowerPlayer ? currentTowerPlayer->transform()->position() : Anchor();
  // Without a current tower, the view is centred on the player's tower.
  const glm::vec3 tower = currentTower ? currentTower->transform()->position() : player;
  return player + (tower - player) * 0.5f;
}

void LobbyManager::EnterInGame() {
  // Raised before the state change, and even when there is no game manager.
  PlayStarted.Invoke();
  if (GameManager* gm = GameManager::Instance())
    gm->GameStateController()->ChangeState(GameState::IN_GAME);
}

void LobbyManager::PlayIntroduction(glm::vec3 farView, glm::vec3 nearView) {
  engine::Camera* cam = mainCamera.get();
  // With no camera to move, play starts at once; otherwise nothing would lead to IN_GAME.
  if (!cam) {
    EnterInGame();
    return;
  }
  // The level may be unloaded during the pan, so the callback checks this reference instead of
  // using a bare pointer.
  engine::Ref<LobbyManager> self(this);
  engine::Tweens::NewSequence()
      .SetTarget(this)
      .AppendInterval(kIntroPause)
      .Append(
          engine::Tweens::Move(cam->transform(), farView, kIntroPan).SetEase(engine::Ease::InQuad))
      .AppendInterval(kIntroPause)
      .Append(engine::Tweens::Move(cam->transform(), nearView, kIntroPan)
                  .SetEase(engine::Ease::OutQuad))
      .OnComplete([self] {
        if (LobbyManager* lm = self.get()) lm->EnterInGame();
      });
}

engine::Routine LobbyManager::CameraIntroduceMap() {
  if (listTower.empty()) {
    EnterInGame();
    co_return;
  }
  glm::vec3 farView;
  const glm::vec3 last = listTower.back()->transform()->position();
  // A single tower without a boss is already in view, so there is nothing to pan to.
  if (listTower.size() == 1) {
    if (!boss) {
      EnterInGame();
      co_return;
    }
    farView = Midpoint(last, boss->transform()->position());
  } else {
    co_await engine::WaitForSeconds{kIntroStartWait};
    // Looks between the last two things in the row. Towers at x = 8, 16 and 24 give 20 without a
    // boss, or 30.8 with the boss at 37.6; the near view for the same row is 4. The camera offset
    // is added to both.
    farView = boss ? Midpoint(last, boss->transform()->position())
                   : Midpoint(listTower[listTower.size() - 2]->transform()->position(), last);
  }
  PlayIntroduction(farView + cameraOffset, NearView() + cameraOffset);
}

engine::Routine LobbyManager::VerticalCameraIntroduceMap() {
  // Five towers are the first to pan, so the second-to-last one used below always exists.
  if (listTower.size() <= kVerticalTowersInView) {
    EnterInGame();
    co_return;
  }
  co_await engine::WaitForSeconds{kIntroStartWait};
  const glm::vec3 last = listTower.back()->transform()->position();
  // With five towers at the default spacing, the last two stand at y = 18 and 22.5, so the view
  // centres on 20.25 before the offset is added.
  const glm::vec3 farView =
      boss ? Midpoint(last, boss->transform()->position())
           : Midpoint(listTower[listTower.size() - 2]->transform()->position(), last);
  PlayIntroduction(farView + cameraOffset, NearView() + cameraOffset);
}
