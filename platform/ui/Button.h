#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// Clicks when the pointer is released over the same button it was pressed on, if the
// button is interactable then.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;

  // Press and release as a person would, at once: refuses (false, and `whyNot` says why)
  // when the button is inactive, disabled, not interactable, under a canvas group that
  // blocks it, not on an enabled canvas, or covered by another widget at its centre.
  bool Press(std::string* whyNot = nullptr);
};

}  // namespace engine
