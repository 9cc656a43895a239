#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace engine {
class RectTransform;
}

// A horizontal scroll view of equal pages that the pointer drags and that snaps to a page on
// release: a fling (fast enough a release) turns one page in its direction, a slow release
// settles on the nearest page. The content's anchored x is -page × pageWidth at rest.
class PageScrollView : public engine::Component, public engine::IDragHandler {
 public:
  engine::Ref<engine::RectTransform> content;
  float pageWidth = 1000.0f;
  int pageCount = 1;
  // Release speeds above this (pixels per second) fling to the next page.
  float flingSpeed = 900.0f;
  float snapSeconds = 0.25f;

  // The page index now shown (the one it snaps or snapped to).
  engine::UiEvent<int> onPageChanged;
  int CurrentPage() const { return page; }

  // Shows a page at once (no event unless the page changes).
  void JumpToPage(int index);
  void SnapToPage(int index);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  int Clamp(int index) const;
  void SetPage(int index);
  float ContentX() const;
  void SetContentX(float x);

  int page = 0;
  float velocity = 0.0f;  // pixels per second, smoothed over the drag
  engine::Tween snap;
};
