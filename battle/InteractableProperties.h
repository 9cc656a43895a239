#pragma once

#include "battle/BattleTypes.h"
#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"

// The property accessors every interactable shares, over the fields of `Derived` itself:
// `power`, `floor` (an engine::Ref<Floor>), `arithmeticOperator` and `interactableType`.
// `Derived` befriends this class, so the fields may stay private.
template <class Derived>
class InteractableProperties : public IInteractable {
 public:
  int Power() const override { return self().power; }
  void SetPower(int value) override { self().power = value; }
  Floor* ParentFloor() const override { return self().floor.get(); }
  void SetParentFloor(Floor* value) override { self().floor = value; }
  ::MathOperator ArithmeticOperator() const override { return self().arithmeticOperator; }
  void SetArithmeticOperator(::MathOperator value) override { self().arithmeticOperator = value; }
  ::InteractableType InteractableType() const override { return self().interactableType; }
  void SetInteractableType(::InteractableType value) override { self().interactableType = value; }

 protected:
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }
};

// The same, plus Anim over `Derived`'s `anim` (an engine::Ref<engine::Animator>). Interactables
// without an animator derive from InteractableProperties and answer Anim themselves.
template <class Derived>
class AnimatedInteractable : public InteractableProperties<Derived> {
 public:
  engine::Animator* Anim() const override { return this->self().anim.get(); }
  void SetAnim(engine::Animator* value) override { this->self().anim = value; }
};
