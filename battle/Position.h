#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// One spawn slot of a floor: where an interactable (or the hero) stands, and whether an
// interactable holds it.
struct Position {
  engine::Ref<engine::GameObject> slot;
  bool isOccupied = false;

  // Null once the slot's object is gone.
  engine::Transform* transform() const { return slot ? slot->transform() : nullptr; }
};
