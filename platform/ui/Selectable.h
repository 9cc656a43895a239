#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Tints for the target graphic per state; the draw list multiplies them in.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
  glm::vec4 pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};
  glm::vec4 selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
  glm::vec4 disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};
  float colorMultiplier = 1.0f;
};

// Base of interactive widgets: interactable flag, visual state, colour transition.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  // The graphic the transition tints; the first graphic on this object when not set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  SelectionState currentSelectionState() const;
  // Multiplier for the target graphic's colour in the current state.
  glm::vec4 TintColor() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnDisable() override;

 protected:
  bool isPointerDown_ = false;
  bool isPointerInside_ = false;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Component> targetGraphic_;
};

}  // namespace engine
