#pragma once

#include <string>

class FSMState;

// One behaviour attached to a state. The machine calls the phases; each is empty here so a
// derived action overrides only what it needs. Whoever builds the machine adds the action to
// its state; the action does not add itself.
class FSMAction {
 public:
  explicit FSMAction(FSMState* owner) : owner(owner) {}
  virtual ~FSMAction() = default;
  FSMAction(const FSMAction&) = delete;
  FSMAction& operator=(const FSMAction&) = delete;

  FSMState* GetOwner() const { return owner; }

  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  // Must not change the machine's state.
  virtual void OnExit() {}

  // Text form used in the state's warnings: the action's type name.
  virtual std::string ToString() const;

 private:
  FSMState* owner;
};
