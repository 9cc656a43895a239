/*
 * Copies power, operator and type at construction, so later changes to the interactable do not
 * reach the record.
 */
#include "battle/Interactable.h"

#include "battle/IInteractable.h"
#include "platform/core/Component.h"

// An interactable that is not a component leaves tracked false, and interactable() then keeps
// returning the plain pointer.
Interactable::Interactable(IInteractable* interactable, int position)
    : position(position),
      target(interactable),
      owner(dynamic_cast<engine::Component*>(interactable)),
      tracked(owner.get() != nullptr) {
  if (!interactable) return;
  power = interactable->Power();
  arithmeticOperator = interactable->ArithmeticOperator();
  type = interactable->InteractableType();
}
