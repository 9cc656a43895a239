#pragma once

#include "battle/BattleTypes.h"

class Floor;
namespace engine {
class Animator;
}

// Everything that stands on an enemy floor (enemy, trap, buff, key, treasure, bonus chest,
// princess, slap girls) and the boss. The hero meets it through TriggerAnim, which decides the
// encounter at once; the other triggers are its later steps, called by the animation events.
class IInteractable {
 public:
  virtual ~IInteractable() = default;

  // The number shown above it and used by its operation.
  virtual int Power() const = 0;
  virtual void SetPower(int power) = 0;
  virtual Floor* ParentFloor() const = 0;
  virtual void SetParentFloor(Floor* floor) = 0;
  virtual engine::Animator* Anim() const = 0;
  virtual void SetAnim(engine::Animator* anim) = 0;
  virtual ::MathOperator ArithmeticOperator() const = 0;
  virtual void SetArithmeticOperator(::MathOperator arithmeticOperator) = 0;
  virtual ::InteractableType InteractableType() const = 0;
  virtual void SetInteractableType(::InteractableType type) = 0;

  // Applies its operator and power to the hero.
  virtual void DoMath() = 0;
  // Starts its part of the encounter when the hero lands on its floor.
  virtual void TriggerAnim() = 0;
  virtual void TriggerPlayerAnim() = 0;
  virtual void TriggerEnemyAnim() = 0;
  virtual void TriggerAnimDamage() = 0;
  virtual void TriggerRagdoll() = 0;
};
