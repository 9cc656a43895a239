#pragma once

#include <glm/glm.hpp>

#include "core/LunaroFSMAction.h"
#include "platform/core/Object.h"

class LobbyManager;
class UiTutorial;
namespace engine {
class Camera;
}

// While a level is played: each frame it has the level advance past a cleared enemy tower,
// drives the tutorial hints of the first two levels and detects the win of an enemy level;
// after each frame's updates it moves the camera (and starts the boss fight once the camera
// has zoomed out to it).
class InGameAction : public LunaroFSMAction {
 public:
  // The boss view sits this far right of the midpoint of the player's tower and the boss.
  static constexpr float kBossViewOffsetX = 1.3f;
  // How close the zoom must come to the boss view's size before the fight starts.
  static constexpr float kBossZoomTolerance = 0.1f;

  InGameAction(::GameManager* gameManager, FSMState* owner) : LunaroFSMAction(gameManager, owner) {}

  void OnEnter() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnExit() override;

  glm::vec3 TargetPos() const { return targetPos; }
  bool IsEndgame() const { return isEndgame; }

 private:
  void UpdateTutorial(LobbyManager& lm, int displayLevel);
  void CheckEnemiesWin(LobbyManager& lm);
  void FollowHorizontal(LobbyManager& lm, engine::Camera& cam, float dt);
  void FollowVertical(LobbyManager& lm, engine::Camera& cam, float dt);

  engine::Ref<LobbyManager> lobbyManager;
  engine::Ref<engine::Camera> camera;
  engine::Ref<UiTutorial> uiTutorial;
  glm::vec3 targetPos{0.0f};
  bool isEndgame = false;
};
