/*
 * Clicks a button either from a pointer event or from a scripted press that first checks whether a
 * pointer could reach it. The scripted path runs from plain state checks to a ray cast at the
 * button's centre, then sends down, up and click in turn. Both paths end in OnPointerClick, which
 * fires onClick.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCovers.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  // Checked at click time too, since the button may have been switched off after the press began.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

bool Button::Press(std::string* whyNot) {
  auto refuse = [&](const std::string& why) {
    if (whyNot) *whyNot = why;
    return false;
  };
  const std::string& n = gameObject()->name();
  if (!gameObject()->activeInHierarchy()) return refuse("button '" + n + "' is hidden");
  if (!enabled()) return refuse("button '" + n + "' is disabled");
  if (!interactable()) return refuse("button '" + n + "' is not interactable");
  if (!CanvasGroup::AllowsInteraction(gameObject()))
    return refuse("button '" + n + "' is in a canvas group that is not interactable");
  if (!CanvasGroup::AllowsRaycasts(gameObject()))
    return refuse("button '" + n + "' is in a canvas group that lets the pointer through");
  Canvas* canvas = nullptr;
  for (Transform* t = transform(); t && !canvas; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) canvas = c;
  if (!canvas) return refuse("button '" + n + "' is not on an enabled canvas");

  PointerEventData e;
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    auto w = rt->GetWorldCorners();
    glm::vec2 center;
    if (canvas->WorldToScreen((w[0] + w[2]) * 0.5f, center)) {
      e.position = e.pressPosition = center;
      // Outside covers (a banner ad) lie over every canvas.
      const ScreenCovers* covers =
          Engine::HasCurrent() ? Engine::Current().FindSystem<ScreenCovers>() : nullptr;
      // Covers are looked up with y counted from the top, the canvas point from the bottom: on a
      // screen 1920 high, y = 100 becomes 1820.
      if (const ScreenCovers::Cover* cover =
              covers ? covers->At({center.x, static_cast<float>(Screen::height()) - center.y})
                     : nullptr)
        return refuse("button '" + n + "' is covered by " + cover->name);
      auto hits = EventSystem::RaycastAll(center);
      if (!hits.empty()) {
        // The top hit may be a child of the button, such as its label, so climb to the nearest
        // click handler before comparing.
        GameObject* top = EventSystem::FindHandler<IPointerClickHandler>(hits.front().gameObject);
        if (top != gameObject())
          return refuse("button '" + n + "' is covered by '" + hits.front().gameObject->name() +
                        "'");
      }
    }
  }
  e.pointerPress = gameObject();
  e.eligibleForClick = true;
  // The order Input uses for a real press; OnPointerClick still checks the state these two calls
  // leave behind.
  OnPointerDown(e);
  OnPointerUp(e);
  OnPointerClick(e);
  return true;
}

}  // namespace engine
