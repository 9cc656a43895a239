#pragma once

#include "core/LunaroFSMAction.h"
#include "platform/core/Object.h"

class LobbyManager;

// The pre-level phase of a level scene: the in-level music, then the camera introduction, the
// weapon choice or the bonus-level offer.
class LobbyAction : public LunaroFSMAction {
 public:
  LobbyAction(::GameManager* gameManager, FSMState* owner) : LunaroFSMAction(gameManager, owner) {}

  void OnEnter() override;

 private:
  void StartCameraIntroduction();

  engine::Ref<LobbyManager> lobbyManager;
};
