#pragma once

#include <map>
#include <vector>

class FSM;
class FSMAction;

// One state of an FSM: its outgoing transitions by event id and its actions in run order.
// Actions are not owned: whoever creates them keeps them alive while they are listed.
class FSMState {
 public:
  FSMState(int id, FSM* owner) : id(id), owner(owner) {}
  FSMState(const FSMState&) = delete;
  FSMState& operator=(const FSMState&) = delete;

  int GetId() const { return id; }
  FSM* GetOwner() const { return owner; }

  // The first transition for an event stays; a second one is refused with an error.
  void AddTransition(int eventId, FSMState* destination);
  FSMState* GetTransition(int eventId) const;

  // A duplicate is refused; an action created for another state is still added, with a warning.
  void AddAction(FSMAction* action);
  // Runs the action's OnExit first when it belongs to the machine's current state.
  bool RemoveAction(FSMAction* action);
  // The list itself: actions added here during a phase are reached by that phase.
  std::vector<FSMAction*>& GetActions() { return actions; }
  const std::vector<FSMAction*>& GetActions() const { return actions; }

  void SendEvent(int eventId);

 private:
  int id;
  FSM* owner;
  std::map<int, FSMState*> transitionMap;
  std::vector<FSMAction*> actions;
};
