#pragma once

#include "battle/BattleTypes.h"
#include "platform/core/Object.h"

class IInteractable;
namespace engine {
class Component;
}

// What a floor remembers about one interactable it spawned: the interactable, its slot, and
// its power, type and operator as they were when it was placed.
class Interactable {
 public:
  Interactable(IInteractable* interactable, int position);

  // Null once the interactable's object is gone.
  IInteractable* interactable() const { return !tracked || owner ? target : nullptr; }

  int position = 0;
  int power = 0;
  MathOperator arithmeticOperator = MathOperator::ADD;
  InteractableType type = InteractableType::ENEMY;

 private:
  IInteractable* target = nullptr;
  engine::Ref<engine::Component> owner;  // the component behind `target`, to see it go
  bool tracked = false;
};
