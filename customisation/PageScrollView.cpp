/*
 * Scrolls a row of equally wide pages by moving the content: page i rests at x = -i * pageWidth. A
 * drag stops the running snap, moves the content and tracks a smoothed speed; its release chooses
 * a page and slides there. Listeners hear of a new page when the slide starts, not when it ends.
 */
#include "customisation/PageScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

int PageScrollView::Clamp(int index) const {
  // With no pages the upper bound is held at 0, so clamp gets a valid range and returns 0.
  return std::clamp(index, 0, std::max(0, pageCount - 1));
}

float PageScrollView::ContentX() const {
  engine::RectTransform* rt = content.get();
  return rt ? rt->anchoredPosition().x : 0.0f;
}

void PageScrollView::SetContentX(float x) {
  if (engine::RectTransform* rt = content.get())
    rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

void PageScrollView::SetPage(int index) {
  if (index == page) return;
  page = index;
  onPageChanged.Invoke(page);
}

void PageScrollView::JumpToPage(int index) {
  snap.Kill();
  index = Clamp(index);
  SetContentX(-index * pageWidth);
  SetPage(index);
}

void PageScrollView::SnapToPage(int index) {
  snap.Kill();
  index = Clamp(index);
  if (engine::RectTransform* rt = content.get())
    snap = engine::UiTweens::AnchorPosX(rt, -index * pageWidth, snapSeconds)
               .SetEase(engine::Ease::OutCubic)
               .SetUpdate(true);
  SetPage(index);
}

void PageScrollView::OnBeginDrag(engine::PointerEventData&) {
  snap.Kill();
  velocity = 0.0f;
}

void PageScrollView::OnDrag(engine::PointerEventData& e) {
  // Past either end the content follows at a third of the pointer, so the edge is felt.
  float x = ContentX();
  const float minX = -std::max(0, pageCount - 1) * pageWidth;
  const bool outside = x > 0.0f || x < minX;
  SetContentX(x + e.delta.x * (outside ? 0.33f : 1.0f));
  // The floor of a millisecond avoids dividing by a zero frame time.
  const float dt = std::max(engine::Time::unscaledDeltaTime(), 1e-3f);
  velocity = velocity * 0.4f + (e.delta.x / dt) * 0.6f;
}

void PageScrollView::OnEndDrag(engine::PointerEventData&) {
  const float at = -ContentX() / std::max(pageWidth, 1.0f);
  int target = static_cast<int>(std::lround(at));
  // A fling goes to the neighbour in its direction. At 1.25 pages a slow release returns to 1, a
  // fast leftward one goes to 2, and a fast rightward one to 1; SnapToPage clamps the result.
  if (velocity < -flingSpeed)
    target = static_cast<int>(std::floor(at)) + 1;
  else if (velocity > flingSpeed)
    target = static_cast<int>(std::ceil(at)) - 1;
  SnapToPage(target);
}
