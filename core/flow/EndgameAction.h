#pragma once

#include "battle/BattleTypes.h"
#include "core/LunaroFSMAction.h"

// Stages the result of the level just played: the win or lose scene with the camera on it, the
// win or lose screen, the result's report and jingle.
class EndgameAction : public LunaroFSMAction {
 public:
  // The camera's size on the end scenes.
  static constexpr float kEndSceneCameraSize = 15.0f;

  EndgameAction(::GameManager* gameManager, FSMState* owner)
      : LunaroFSMAction(gameManager, owner) {}

  void OnEnter() override;
  void OnExit() override;

 private:
  // The kind of the level that ended. By the time the state is left for the next level, the
  // new level's manager has replaced the old one, so the kind is remembered on entry.
  GameplayType endedLevelType = GameplayType::ENEMIES;
};
