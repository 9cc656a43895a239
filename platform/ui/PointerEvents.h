#pragma once

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace engine {

class GameObject;

// One pointer's state as UI handlers see it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
  Ref<GameObject> pointerEnter;  // top-most UI object under the pointer
  Ref<GameObject> pointerPress;  // object whose handler took the press
  Ref<GameObject> pointerDrag;   // object whose handler takes drags
  bool dragging = false;
  bool eligibleForClick = false;
};

// UI event receivers. A component implements the ones it needs; events go to the first
// object from the hit one upwards that has an enabled component handling that event.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) {}
  virtual void OnDrag(PointerEventData& e) = 0;
  virtual void OnEndDrag(PointerEventData& e) {}
};

}  // namespace engine
