#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "core/Profile.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/LevelConstraint.h"
#include "progress/LevelManager.h"
#include "progress/LevelResult.h"
#include "progress/LevelSceneChoice.h"
#include "util/Event.h"

class CameraController;
class EndgameLoseController;
class EndgameWinController;
class GameFSM;
class IDataLevel;
class ILevelInfo;
class LevelTransition;
class LunaroDataLevel;
class PlayerDataManager;
class UiController;
class VibrationController;

// The spine of the game, in the master scene for the whole run: owns the game state machine and
// the level-progress record, picks and loads the scene of each level, takes the level scene's
// manager when it registers, and moves the game between its four states.
//
// The master scene's components that live in other folders are held as plain component
// references; their accessors are templates so that only the callers need those types.
class GameManager : public engine::Component, public ILevelHost {
 public:
  // The game manager created last; null once it is gone.
  static GameManager* Instance();

  // Scene data.
  LevelConstraint levelConstraint;
  engine::Ref<::UiController> uiController;
  engine::Ref<CameraController> mainCamera;
  engine::Ref<::PlayerDataManager> playerDataManager;
  engine::Ref<engine::Component> vibrationController;    // VibrationController
  engine::Ref<engine::Component> lvlTransition;          // LevelTransition
  engine::Ref<engine::Component> endgameWinController;   // EndgameWinController
  engine::Ref<engine::Component> endgameLoseController;  // EndgameLoseController
  int lobbySceneIndex = 2;
  int castleSceneIndex = 3;
  glm::vec3 endgameWinCamPos{0.0f};
  glm::vec3 endgameLoseCamPos{0.0f};
  // The six build-index lists for the levels past the authored sequence.
  LevelSceneLists levelSceneLists;
  // Adds the state behaviours to the machine at creation (the lobby, in-game and end-game
  // actions); none when empty.
  std::function<void(GameManager&, GameFSM&)> addStateActions;
  // The game switches the log's output off at creation; a verbose run keeps it.
  bool keepLogOutput = false;

  GameManager();
  ~GameManager() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Chooses the scene of the current level and loads it on top of the master scene; an index
  // outside the level scenes logs an error and enters LOBBY without loading anything.
  void LoadLevel();
  void ReturnToMainMenu();
  void LoadCastle();
  void RegisterLevelManager(::LevelManager* levelManager) override;
  void StartLevel();
  void DelayedEndgame(LevelResult result, float delayTime) override;
  // END_GAME first, so the end-game action sees the level just played; then a win advances.
  void EndLevel(LevelResult result);
  void IncreaseLevel();
  void Revive();
  void Pause();
  void Resume();

  Event<> GamePaused;
  Event<> GameResumed;
  // Raised when a level scene's manager registers, before LOBBY is entered, so the screens
  // can follow what that level raises.
  Event<::LevelManager*> LevelManagerRegistered;

  bool IsLevelLoading() const { return isLevelLoading; }
  int LobbySceneIndex() const { return lobbySceneIndex; }
  glm::vec3 EndgameWinCamPos() const { return endgameWinCamPos; }
  glm::vec3 EndgameLoseCamPos() const { return endgameLoseCamPos; }
  const ILevelInfo* DataLevel() const;
  // The record itself, for the game's hosts (driver, tests).
  IDataLevel* DataLevelRecord() const;
  int CurrentLevel() const;
  GameFSM* GameStateController() const { return gameStateController.get(); }
  ::PlayerDataManager* PlayerDataManager() const { return playerDataManager.get(); }
  CameraController* MainCamera() const { return mainCamera.get(); }
  ::UiController* UiController() const { return uiController.get(); }
  ::LevelManager* LevelManager() const { return currentLevelManager.get(); }
  ::Profile& Profile() { return profile; }

  template <class T = ::VibrationController>
  T* VibrationController() const {
    return static_cast<T*>(vibrationController.get());
  }
  template <class T = ::LevelTransition>
  T* LevelTransition() const {
    return static_cast<T*>(lvlTransition.get());
  }
  template <class T = ::EndgameWinController>
  T* EndgameWinController() const {
    return static_cast<T*>(endgameWinController.get());
  }
  template <class T = ::EndgameLoseController>
  T* EndgameLoseController() const {
    return static_cast<T*>(endgameLoseController.get());
  }

 private:
  engine::Routine EndLevelAfter(LevelResult result, float delayTime);
  // Unloads the scene above the master scene (when there is one) and loads `buildIndex` on top.
  void ReplaceTopScene(int buildIndex);

  engine::Ref<::LevelManager> currentLevelManager;
  std::unique_ptr<LunaroDataLevel> dataLevel;
  std::unique_ptr<GameFSM> gameStateController;
  ::Profile profile;
  bool isLevelLoading = false;
};
