/*
 * Tracks whether the pointer is down on and inside a widget, and derives its visual state and tint
 * from that. The pointer handlers only set two flags; currentSelectionState() and TintColor()
 * compute their answers on each call, so a change of interactability shows without any
 * notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
  if (auto* g = static_cast<Graphic*>(targetGraphic_.get())) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) { targetGraphic_ = static_cast<Component*>(g); }

SelectionState Selectable::currentSelectionState() const {
  // Tested first, so a widget disabled in mid-press shows as disabled at once.
  if (!IsInteractable()) return SelectionState::Disabled;
  // Needs both flags: sliding off a held widget drops the pressed look, and sliding back restores
  // it.
  if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

glm::vec4 Selectable::TintColor() const {
  // White leaves the graphic's own colour unchanged when multiplied in.
  if (transition_ != Transition::ColorTint) return glm::vec4(1.0f);
  glm::vec4 c = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      c = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  // Scales alpha too: the default disabled alpha of 0.5 becomes 1 with a multiplier of 2.
  return c * colors_.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) { isPointerDown_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { isPointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { isPointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { isPointerInside_ = false; }

void Selectable::OnDisable() {
  // A disabled component gets no up or exit event, so flags left set would show a stale press or
  // hover once it is enabled again.
  isPointerDown_ = false;
  isPointerInside_ = false;
}

}  // namespace engine
