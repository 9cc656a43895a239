#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class FSMAction;
class FSMState;

// A small finite state machine with integer state and event ids and per-state action lists.
// It does not run by itself: its owner forwards Update, LateUpdate and FixedUpdate.
class FSM {
 public:
  using StateActionProcessor = std::function<void(FSMAction*)>;

  explicit FSM(std::string name);
  virtual ~FSM();
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;

  const std::string& Name() const { return name; }

  // Null, with a warning, when the id is taken. The machine owns its states.
  FSMState* AddState(int id);
  FSMState* GetState(int id) const;
  void Start(int stateId);
  // Exit phase of the current state (if any), then the enter phase of `state`, even when it
  // already is the current one.
  void ChangeToState(FSMState* state);
  void EnterState(FSMState* state);

  void Update();
  void LateUpdate();
  void FixedUpdate();

  void SendEvent(int eventId);
  // Id of the current state; -1 before the machine was started.
  int GetCurrentState() const;

  FSMState* currentState = nullptr;

 private:
  void ExitState(FSMState* state);
  // Walks the list by index, re-reading its length, and stops as soon as an action has moved
  // the machine to another state.
  void ProcessStateActions(FSMState* state, const StateActionProcessor& processor);

  std::string name;
  std::map<int, std::unique_ptr<FSMState>> stateMap;
};
