#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;

// Drags a content rectangle inside a viewport (its own rectangle unless set). Clamped
// movement keeps the viewport covered by the content (a content smaller than the viewport
// stays at its start edge). No inertia: page snapping and the like sit on onValueChanged and
// SetNormalizedPosition.
class ScrollRect : public Component, public IDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  RectTransform* content() const;
  void SetContent(RectTransform* rt);
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rt);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }

  // 0 at the left/bottom end of the content, 1 at the right/top end, per axis.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);
  UiEvent<glm::vec2> onValueChanged;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override {}

 private:
  struct Bounds {
    glm::vec2 viewMin, viewMax, contentMin, contentMax;
  };
  bool GetBounds(Bounds& b) const;
  void MoveContent(glm::vec2 localDelta);

  Ref<Component> content_;
  Ref<Component> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Clamped;
};

}  // namespace engine
