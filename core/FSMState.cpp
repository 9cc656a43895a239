/*
 * Keeps a state's event-to-destination map and its ordered action list; the machine reads the
 * first to resolve events and walks the second in each phase. SendEvent goes the other way: it
 * hands the event to the owning machine, which resolves it against its current state, not
 * necessarily this one.
 */
#include "core/FSMState.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/FSM.h"
#include "core/FSMAction.h"
#include "platform/core/Log.h"

void FSMState::AddTransition(int eventId, FSMState* destination) {
  if (transitionMap.contains(eventId)) {
    engine::Debug::LogError(
        fmt::format("state {0} already contains transition for {1}", id, eventId));
    return;
  }
  transitionMap.emplace(eventId, destination);
}

FSMState* FSMState::GetTransition(int eventId) const {
  auto it = transitionMap.find(eventId);
  return it == transitionMap.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
  if (!action) return;
  if (std::find(actions.begin(), actions.end(), action) != actions.end()) {
    engine::Debug::LogWarning("This state already contains " + action->ToString());
    return;
  }
  if (action->GetOwner() != this)
    engine::Debug::LogWarning("This state doesn't own " + action->ToString());
  actions.push_back(action);
}

bool FSMState::RemoveAction(FSMAction* action) {
  if (FSMState* current = owner ? owner->currentState : nullptr) {
    const auto& running = current->GetActions();
    if (std::find(running.begin(), running.end(), action) != running.end()) action->OnExit();
  }
  // Searched only after OnExit has run, since that call could itself change the list and
  // invalidate an iterator taken earlier.
  auto it = std::find(actions.begin(), actions.end(), action);
  if (it == actions.end()) return false;
  actions.erase(it);
  return true;
}

void FSMState::SendEvent(int eventId) {
  if (owner) owner->SendEvent(eventId);
}
