/*
 * Runs the base class's handler first, then notifies the listeners.
 */
#include "core/LunaroFSMAction.h"

void LunaroFSMAction::OnEnter() {
  FSMAction::OnEnter();
  Entered.Invoke();
}

void LunaroFSMAction::OnExit() {
  FSMAction::OnExit();
  Exited.Invoke();
}
