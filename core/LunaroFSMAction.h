#pragma once

#include "core/FSMAction.h"
#include "util/Event.h"

class GameManager;

// Base of the game's state behaviours: each is made with the game manager and the state it
// belongs to, and tells listeners when its state is entered and left. Derived actions call
// these OnEnter/OnExit first.
class LunaroFSMAction : public FSMAction {
 public:
  ::GameManager* GameManager() const { return gameManager; }

  void OnEnter() override;
  void OnExit() override;

  Event<> Entered;
  Event<> Exited;

 protected:
  LunaroFSMAction(::GameManager* gameManager, FSMState* owner)
      : FSMAction(owner), gameManager(gameManager) {}

 private:
  ::GameManager* gameManager;  // owns the machine, so it outlives the action
};
