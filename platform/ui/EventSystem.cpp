/*
 * Finds the UI graphics under a screen point by turning the collected elements into hits.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

std::vector<UiRaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
  std::vector<UiRaycastResult> hits;
  auto elements = CollectUiElementsAt(screen);
  hits.reserve(elements.size());
  // Walked backwards to put the top-most hit first, the order Button::Press relies on when it
  // reads the front one.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    hits.push_back({it->graphic->gameObject(), it->graphic, it->sortingOrder, it->worldSpace});
  return hits;
}

bool EventSystem::IsPointerOverGameObject() {
  if (!Input::pointerPresent()) return false;
  return !RaycastAll(glm::vec2(Input::mousePosition())).empty();
}

}  // namespace engine
