/*
 * Forwards the pointer test to the event system and resizes rectangles through their offsets.
 */
#include "util/UIUlti.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

bool UIUlti::IsPointerOverUIObject() { return engine::EventSystem::IsPointerOverGameObject(); }

void UIUlti::SetSize(engine::RectTransform* rectTransform, glm::vec2 newSize) {
  if (!rectTransform) return;
  const glm::vec2 pivot = rectTransform->pivot();
  const glm::vec2 d = newSize - rectTransform->rect().size();
  // The pivot splits the growth: 100 wider at pivot 0.25 moves the left edge out by 25 and the
  // right by 75.
  rectTransform->SetOffsetMin(rectTransform->offsetMin() - d * pivot);
  rectTransform->SetOffsetMax(rectTransform->offsetMax() + d * (glm::vec2(1.0f) - pivot));
}
