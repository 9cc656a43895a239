/*
 * Drives one current state at a time: each phase call becomes a walk over that state's action
 * list, calling the matching method on each action until one of them moves the machine elsewhere.
 * SendEvent looks up a destination in the current state's transitions, and both it and Start end
 * in ChangeToState. Everything hangs on currentState, so the three update calls do nothing until a
 * first state has been entered.
 */
#include "core/FSM.h"

#include <fmt/format.h>

#include "core/FSMAction.h"
#include "core/FSMState.h"
#include "platform/core/Log.h"

namespace {

// Built once and reused by every walk.
const FSM::StateActionProcessor& EnterProcessor() {
  static const FSM::StateActionProcessor p = [](FSMAction* a) { a->OnEnter(); };
  return p;
}
const FSM::StateActionProcessor& UpdateProcessor() {
  static const FSM::StateActionProcessor p = [](FSMAction* a) { a->OnUpdate(); };
  return p;
}
const FSM::StateActionProcessor& LateUpdateProcessor() {
  static const FSM::StateActionProcessor p = [](FSMAction* a) { a->OnLateUpdate(); };
  return p;
}
const FSM::StateActionProcessor& FixedUpdateProcessor() {
  static const FSM::StateActionProcessor p = [](FSMAction* a) { a->OnFixedUpdate(); };
  return p;
}
const FSM::StateActionProcessor& ExitProcessor() {
  static const FSM::StateActionProcessor p = [](FSMAction* a) { a->OnExit(); };
  return p;
}

}  // namespace

FSM::FSM(std::string name) : name(std::move(name)) {}

FSM::~FSM() = default;

FSMState* FSM::AddState(int id) {
  if (stateMap.contains(id)) {
    engine::Debug::LogWarning("The FSM already contains: " + std::to_string(id));
    return nullptr;
  }
  auto state = std::make_unique<FSMState>(id, this);
  // The state lives on the heap, so this pointer stays valid after the move into the map and as
  // more states are added.
  FSMState* raw = state.get();
  stateMap.emplace(id, std::move(state));
  return raw;
}

FSMState* FSM::GetState(int id) const {
  auto it = stateMap.find(id);
  return it == stateMap.end() ? nullptr : it->second.get();
}

void FSM::Start(int stateId) {
  FSMState* state = GetState(stateId);
  if (!state) {
    engine::Debug::LogWarning("The FSM doesn't contain: " + std::to_string(stateId));
    return;
  }
  ChangeToState(state);
}

void FSM::ChangeToState(FSMState* state) {
  if (!state) {
    engine::Debug::LogWarning(fmt::format("FSM {0} cannot change to a missing state", name));
    return;
  }
  // Exit actions run while currentState still points at the old state, enter actions once it
  // points at the new one, so GetCurrentState gives the matching id in both phases.
  if (currentState) ExitState(currentState);
  currentState = state;
  EnterState(state);
}

void FSM::EnterState(FSMState* state) {
  if (state) ProcessStateActions(state, EnterProcessor());
}

void FSM::ExitState(FSMState* state) { ProcessStateActions(state, ExitProcessor()); }

void FSM::Update() {
  if (currentState) ProcessStateActions(currentState, UpdateProcessor());
}

void FSM::LateUpdate() {
  if (currentState) ProcessStateActions(currentState, LateUpdateProcessor());
}

void FSM::FixedUpdate() {
  if (currentState) ProcessStateActions(currentState, FixedUpdateProcessor());
}

void FSM::SendEvent(int eventId) {
  if (!currentState) {
    engine::Debug::LogWarning(
        fmt::format("FSM {0} has not been started; event {1} is ignored", name, eventId));
    return;
  }
  if (FSMState* destination = currentState->GetTransition(eventId)) {
    ChangeToState(destination);
    return;
  }
  engine::Debug::LogWarning(
      fmt::format("The current state {0} of FSM {1} has no transition for event ",
                  currentState->GetId(), name) +
      std::to_string(eventId));
}

int FSM::GetCurrentState() const { return currentState ? currentState->GetId() : -1; }

void FSM::ProcessStateActions(FSMState* state, const StateActionProcessor& processor) {
  FSMState* remembered = currentState;
  auto& actions = state->GetActions();
  // An index survives the vector's reallocation when an action adds another one; an iterator would
  // not.
  for (size_t i = 0; i < actions.size(); ++i) {
    // With actions A, B and C, if A switches state, the new state's enter phase runs nested inside
    // A's call, and B and C are then skipped.
    if (currentState != remembered) break;
    processor(actions[i]);
  }
}
