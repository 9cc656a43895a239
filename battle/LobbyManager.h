#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/BattleTypes.h"
#include "battle/LevelData.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "progress/LevelManager.h"
#include "progress/LevelResult.h"
#include "util/Event.h"

class BossController;
class Floor;
class PlayerController;
class PlayerFloor;
class Tower;
class Tower_Player;
namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

// The level scene's manager: builds the player's tower, the hero, the enemy towers and the
// boss from the level's data, runs the camera introductions, and is the one way the battle
// ends a level (Endgame).
class LobbyManager : public LevelManager {
 public:
  // Delay between an end request and the level manager's result.
  static constexpr float kEndgameWait = 0.75f;
  // Height gained by each floor of a player's tower.
  static constexpr float kFloorHeight = 4.5f;

  // The level manager of the loaded level; null once it is gone.
  static LobbyManager* instance();

  // Scene data, with the component's starting values.
  engine::Ref<engine::Camera> camera;          // placement copied for horizontal levels
  engine::Ref<engine::Camera> cameraVertical;  // and for vertical ones
  float offset = 8.0f;                         // distance between horizontal towers
  float lerpFactor = 2.0f;
  float cameraSize = 20.0f;
  float verticalCameraSize = 19.0f;
  float verticalOffsetY = 4.5f;   // between stacked towers
  float verticalOffsetX = 2.55f;  // between side-by-side floors
  glm::vec3 cameraOffsetHorizontal{2.5f, 12.0f, -15.0f};
  glm::vec3 cameraOffsetVertical{2.5f, 10.0f, -15.0f};
  D_LevelManager levelManagerData;
  std::vector<D_Tower> listTowerData;  // one per enemy tower
  std::vector<std::string> listBuffPrefabs;
  std::string playerPrefab;
  std::string floorPrefab;
  std::string playerFloorPrefab;
  std::string summitPrefab;
  engine::Ref<engine::GameObject> originalTower;  // anchor of the player's tower

  void Awake() override;
  // A level without enemy towers is refused: the game goes back to the lobby.
  void Start() override;
  void OnDestroy() override;
  // Builds the player's tower with the hero, the enemy towers and the boss.
  void SetUpLevelEnvironment() override;
  void StartLevel() override {}

  // Raises EndRequested and, 0.75 s later, stops this manager's routines and ends the level
  // with `result` (only the first result counts).
  void Endgame(LevelResult result);

  // What happened in the level, for the flow and the screens above: play began (after the
  // introduction), and the end is on its way (an end was asked for, or the boss fight was
  // decided), so the in-level buttons go still.
  Event<> PlayStarted;
  Event<> EndRequested;
  // An emptied floor of a vertical level becomes a floor the hero can stand on.
  void ChangeToPlayerFloor(Floor* floor);
  // Once the current enemy tower is cleared, it becomes the player's tower and the next one
  // (or the boss) is faced; called every frame of play.
  void AdvanceTower();
  // The conversion itself: a PlayerFloor standing on the floor's second slot with its reward on
  // the third (and the floor's parts, when `takeMeshes`), the Floor behaviour removed, the
  // object on the "FloorPlayer" layer.
  PlayerFloor* ConvertToPlayerFloor(Floor* floor, bool takeMeshes);
  void SetUnlockTypeData(::UnlockType unlockType);
  void MoveToThisScene(engine::GameObject* object, engine::Scene* scene);
  // Both end by showing the in-level screen and entering IN_GAME.
  engine::Routine CameraIntroduceMap();
  engine::Routine VerticalCameraIntroduceMap();

  const D_LevelManager& LevelManagerData() const { return levelManagerData; }
  const std::vector<D_Tower>& ListTowerData() const { return listTowerData; }
  const std::vector<std::string>& ListBuffPrefabs() const { return listBuffPrefabs; }
  const std::string& FloorPrefab() const { return floorPrefab; }
  const std::string& PlayerFloorPrefab() const { return playerFloorPrefab; }
  const std::string& SummitPrefab() const { return summitPrefab; }

  std::vector<Tower*>& ListTower() { return listTower; }
  int OriginListTowerCount() const { return originListTowerCount; }
  int RewardCounter() const { return rewardCounter; }
  void SetRewardCounter(int value) { rewardCounter = value; }
  ::GameplayType GameplayType() const { return gameplayType; }
  ::TowerType TowerType() const { return towerType; }
  ::UnlockType UnlockType() const { return unlockType; }
  int DefaultPlayerPower() const { return defaultPlayerPower; }
  engine::Camera* Camera() const { return mainCamera.get(); }
  glm::vec3 CameraOffset() const { return cameraOffset; }
  float LerpFactor() const { return lerpFactor; }
  float VerticalOffsetY() const { return verticalOffsetY; }
  float VerticalOffsetX() const { return verticalOffsetX; }
  // The display level of the game's progress record; 1 without a game manager.
  int DisplayLevel() const;

  ::PlayerController* PlayerController() const { return playerController.get(); }
  Tower_Player* CurrentTowerPlayer() const { return currentTowerPlayer.get(); }
  void SetCurrentTowerPlayer(Tower_Player* tower);
  Tower* CurrentTower() const { return currentTower.get(); }
  void SetCurrentTower(Tower* tower);
  BossController* Boss() const { return boss.get(); }

 private:
  void AdvanceHorizontalTower();
  void AdvanceVerticalTower();
  // Copies a template camera's placement to the main camera, both at `size`.
  void PlaceCamera(engine::Camera* from, float size);
  void BuildPlayerTower();
  void BuildEnemyTowers(bool vertical);
  void BuildBoss();
  glm::vec3 Anchor() const;
  // The camera's target between the player's tower and the current tower.
  glm::vec3 NearView() const;
  // Raises PlayStarted and enters IN_GAME.
  void EnterInGame();
  // Waits 0.5 s, pans to `farView` and back to `nearView`, then starts play.
  void PlayIntroduction(glm::vec3 farView, glm::vec3 nearView);
  engine::Routine EndgameAfterWait(LevelResult result);

  std::vector<Tower*> listTower;
  int originListTowerCount = 0;
  int rewardCounter = 0;
  ::GameplayType gameplayType = ::GameplayType::ENEMIES;
  ::TowerType towerType = ::TowerType::HORIZONTAL;
  ::UnlockType unlockType = ::UnlockType::NORMAL;
  int defaultPlayerPower = 0;
  engine::Ref<engine::Camera> mainCamera;
  glm::vec3 cameraOffset{0.0f};
  engine::Ref<::PlayerController> playerController;
  engine::Ref<Tower_Player> currentTowerPlayer;
  engine::Ref<Tower> currentTower;
  engine::Ref<BossController> boss;
};
