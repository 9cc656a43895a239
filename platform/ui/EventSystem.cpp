#include "platform/ui/EventSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

namespace {
bool CanvasesTakeRays(const Graphic* g) {
  for (const Transform* t = g->transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>();
        c && c->enabled() && !c->raycastEnabled())
      return false;
  return true;
}
}  // namespace

std::vector<UiRaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
  std::vector<UiRaycastResult> hits;
  auto elements = CollectUiElements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget() || !it->Contains(screen)) continue;
    if (!CanvasGroup::AllowsRaycasts(g->gameObject()) || !CanvasesTakeRays(g)) continue;
    hits.push_back({g->gameObject(), g, it->sortingOrder, it->worldSpace});
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject() {
  if (!Input::pointerPresent()) return false;
  return !RaycastAll(glm::vec2(Input::mousePosition())).empty();
}

}  // namespace engine
