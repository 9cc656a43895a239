#pragma once

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

class UIUlti {
 public:
  // Whether the pointer (or else the first touch) is over a UI element.
  static bool IsPointerOverUIObject();
  // Resizes the rectangle to `newSize` around its pivot, whatever its anchors.
  static void SetSize(engine::RectTransform* rectTransform, glm::vec2 newSize);
};
