#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/Profile.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/LevelConstraint.h"
#include "progress/LevelManager.h"
#include "progress/LevelResult.h"
#include "progress/LevelSceneChoice.h"
#include "util/Check.h"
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
// A battle scene also runs without one (the level checker, tests of single scenes), so battle
// code treats Instance() as optional and skips the vibration or the state change. Screens and
// the progress record need it: there a missing game manager is a failed check.
class GameManager : public engine::Component, public ILevelHost {
 public:
  // The game manager created last; null once it is gone.
  static GameManager* Instance();

  // Scene data.
  LevelConstraint levelConstraint;
  engine::Ref<::UiController> uiController;
  engine::Ref<CameraController> mainCamera;
  engine::Ref<::PlayerDataManager> playerDataManager;
  engine::Ref<::VibrationController> vibrationController;
  engine::Ref<::LevelTransition> lvlTransition;
  // The end scenes belong to the battle, above this layer: held as components, and handed back
  // through a checked cast.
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

  ::VibrationController* VibrationController() const { return vibrationController.get(); }
  ::LevelTransition* LevelTransition() const { return lvlTransition.get(); }
  template <class T = ::EndgameWinController>
  T* EndgameWinController() const {
    return Checked<T>(endgameWinController, "endgameWinController");
  }
  template <class T = ::EndgameLoseController>
  T* EndgameLoseController() const {
    return Checked<T>(endgameLoseController, "endgameLoseController");
  }

 private:
  // Null while unset; a component of another type is a wiring error.
  template <class T>
  static T* Checked(const engine::Ref<engine::Component>& held, const char* field) {
    engine::Component* component = held.get();
    T* typed = dynamic_cast<T*>(component);
    QUORRA_CHECK(!component || typed, std::string("GameManager.") + field + " has the wrong type");
    return typed;
  }

  engine::Routine EndLevelAfter(LevelResult result, float delayTime);
  // Unloads the scene above the master scene (when there is one) and loads `buildIndex` on top.
  void ReplaceTopScene(int buildIndex);

  engine::Ref<::LevelManager> currentLevelManager;
  std::unique_ptr<LunaroDataLevel> dataLevel;
  std::unique_ptr<GameFSM> gameStateController;
  ::Profile profile;
  bool isLevelLoading = false;
};
