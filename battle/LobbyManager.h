#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/BattleLevel.h"
#include "battle/BattleTypes.h"
#include "battle/LevelData.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Floor;
class PlayerFloor;
namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

// The level scene's manager: builds the player's tower, the hero, the enemy towers and the
// boss from the level's data and runs the camera introductions. What the fighters and items
// read of the level (and Endgame) is its BattleLevel base.
class LobbyManager : public BattleLevel {
 public:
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

  int OriginListTowerCount() const { return originListTowerCount; }
  int RewardCounter() const { return rewardCounter; }
  void SetRewardCounter(int value) { rewardCounter = value; }
  engine::Camera* Camera() const { return mainCamera.get(); }
  glm::vec3 CameraOffset() const { return cameraOffset; }
  float LerpFactor() const { return lerpFactor; }
  float VerticalOffsetY() const { return verticalOffsetY; }
  float VerticalOffsetX() const { return verticalOffsetX; }
  // The display level of the game's progress record; 1 without a game manager.
  int DisplayLevel() const;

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

  int originListTowerCount = 0;
  int rewardCounter = 0;
  engine::Ref<engine::Camera> mainCamera;
  glm::vec3 cameraOffset{0.0f};
};
