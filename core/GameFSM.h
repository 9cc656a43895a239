#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FSM.h"

class FSMAction;
class FSMState;

enum class GameState { WAIT = 0, LOBBY = 1, IN_GAME = 2, END_GAME = 3 };

// "WAIT" … "END_GAME"; a value outside the enumeration reads as its number.
std::string ToString(GameState state);

// The game's own machine: four states whose ids are the GameState values, no transitions and
// no events. The game moves only through ChangeState.
class GameFSM : public FSM {
 public:
  GameFSM();
  ~GameFSM() override;

  // Records the request, then leaves the current state and enters the matching one. A value
  // outside the four states only logs an error.
  void ChangeState(GameState state);
  GameState CurrentGameState() const { return currentGameState; }

  FSMState* WaitGameState() const { return waitGameState; }
  FSMState* LobbyGameState() const { return lobbyGameState; }
  FSMState* InGameState() const { return inGameState; }
  FSMState* EndGameState() const { return endGameState; }

  // Keeps the action alive for the machine's life and adds it to the state it was created for.
  FSMAction* AddOwnedAction(std::unique_ptr<FSMAction> action);

 private:
  GameState currentGameState = GameState::WAIT;
  FSMState* waitGameState = nullptr;
  FSMState* lobbyGameState = nullptr;
  FSMState* inGameState = nullptr;
  FSMState* endGameState = nullptr;
  std::vector<std::unique_ptr<FSMAction>> ownedActions;
};
