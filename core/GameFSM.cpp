/*
 * Builds the four game states up front and switches between them by mapping a GameState to its
 * stored pointer, then handing over to the base machine's exit and enter walks. Actions are owned
 * here, while the states list only raw pointers to them.
 */
#include "core/GameFSM.h"

#include <fmt/format.h>

#include "core/FSMAction.h"
#include "core/FSMState.h"
#include "platform/core/Log.h"

std::string ToString(GameState state) {
  switch (state) {
    case GameState::WAIT:
      return "WAIT";
    case GameState::LOBBY:
      return "LOBBY";
    case GameState::IN_GAME:
      return "IN_GAME";
    case GameState::END_GAME:
      return "END_GAME";
  }
  return std::to_string(static_cast<int>(state));
}

GameFSM::GameFSM() : FSM("Game FSM") {
  waitGameState = AddState(static_cast<int>(GameState::WAIT));
  lobbyGameState = AddState(static_cast<int>(GameState::LOBBY));
  inGameState = AddState(static_cast<int>(GameState::IN_GAME));
  endGameState = AddState(static_cast<int>(GameState::END_GAME));
}

GameFSM::~GameFSM() = default;

void GameFSM::ChangeState(GameState state) {
  FSMState* target = nullptr;
  switch (state) {
    case GameState::WAIT:
      target = waitGameState;
      break;
    case GameState::LOBBY:
      target = lobbyGameState;
      break;
    case GameState::IN_GAME:
      target = inGameState;
      break;
    case GameState::END_GAME:
      target = endGameState;
      break;
  }
  if (!target) {
    engine::Debug::LogError(fmt::format("{0} has not been set up.", ToString(state)));
    return;
  }
  // Recorded before the switch, so the old state's exit actions already read the new value from
  // CurrentGameState, while GetCurrentState still gives the old id.
  currentGameState = state;
  ChangeToState(target);
}

FSMAction* GameFSM::AddOwnedAction(std::unique_ptr<FSMAction> action) {
  if (!action) return nullptr;
  FSMAction* raw = action.get();
  ownedActions.push_back(std::move(action));
  // An action without an owner state is kept alive but not listed here.
  if (FSMState* state = raw->GetOwner()) state->AddAction(raw);
  return raw;
}
