/*
 * Moves a content rectangle behind a viewport. Drags and SetNormalizedPosition both become a delta
 * in the viewport's local space and pass through MoveContent, which applies axis locks and
 * clamping, converts the delta to the content's parent space and reports the new position.
 * GetBounds supplies both rectangles in that same viewport space, so they can be compared
 * directly.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The downcast holds because SetContent is the only writer of content_ and takes a RectTransform.
RectTransform* ScrollRect::content() const { return static_cast<RectTransform*>(content_.get()); }
void ScrollRect::SetContent(RectTransform* rt) { content_ = static_cast<Component*>(rt); }

RectTransform* ScrollRect::viewport() const {
  if (auto* v = static_cast<RectTransform*>(viewport_.get())) return v;
  return GetComponent<RectTransform>();
}
void ScrollRect::SetViewport(RectTransform* rt) { viewport_ = static_cast<Component*>(rt); }

bool ScrollRect::GetBounds(Bounds& b) const {
  RectTransform* c = content();
  RectTransform* v = viewport();
  // Callers must stop on false, as b has not been filled in.
  if (!c || !v) return false;
  Rect vr = v->rect();
  b.viewMin = vr.min();
  b.viewMax = vr.max();
  // Content corners in the viewport's space (rotation inside a scroll view is not supported).
  auto corners = c->GetWorldCorners();
  glm::vec2 lo(0), hi(0);
  for (int i = 0; i < 4; ++i) {
    glm::vec2 p(v->transform()->InverseTransformPoint(corners[i]));
    // The first corner seeds both limits; otherwise the origin would be counted as part of the
    // content.
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
  }
  b.contentMin = lo;
  b.contentMax = hi;
  return true;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = viewport();
  if (!v || !content()) return;
  // Screen pixels to the viewport's units.
  glm::vec2 a(v->transform()->InverseTransformPoint(glm::vec3(e.position - e.delta, 0.0f)));
  // Converting both end points and subtracting cancels the viewport's translation and leaves its
  // scale and rotation applied to the delta.
  glm::vec2 b(v->transform()->InverseTransformPoint(glm::vec3(e.position, 0.0f)));
  MoveContent(b - a);
}

void ScrollRect::MoveContent(glm::vec2 d) {
  // Locks only the requested motion; clamping below can still shift a locked axis to bring the
  // content back into range.
  if (!horizontal_) d.x = 0;
  if (!vertical_) d.y = 0;
  Bounds b;
  if (!GetBounds(b)) return;
  if (movement_ == MovementType::Clamped) {
    for (int i = 0; i < 2; ++i) {
      float lo = b.contentMin[i] + d[i], hi = b.contentMax[i] + d[i];
      float size = hi - lo, view = b.viewMax[i] - b.viewMin[i];
      // The requested delta is replaced, not adjusted, so content that fits snaps to its start
      // edge whatever the drag was.
      if (size <= view) {
        // Horizontal content sticks to the left, vertical to the top.
        d[i] = i == 0 ? b.viewMin[i] - b.contentMin[i] : b.viewMax[i] - b.contentMax[i];
      } else if (lo > b.viewMin[i]) {
        // Takes back the overshoot: with view 0..100, content -20..180 and a delta of 30, lo is
        // 10, so the delta becomes 20 and the content stops at 0..200.
        d[i] -= lo - b.viewMin[i];
      } else if (hi < b.viewMax[i]) {
        d[i] += b.viewMax[i] - hi;
      }
    }
  }
  // Pushing against an end clamps to zero and raises no onValueChanged.
  if (d == glm::vec2(0.0f)) return;
  RectTransform* c = content();
  // The delta is in the viewport's space; the content moves in its parent's.
  Transform* parent = c->transform()->parent();
  glm::vec3 w0 = viewport()->transform()->TransformPoint(glm::vec3(0.0f));
  glm::vec3 w1 = viewport()->transform()->TransformPoint(glm::vec3(d, 0.0f));
  glm::vec3 l0 = parent ? parent->InverseTransformPoint(w0) : w0;
  glm::vec3 l1 = parent ? parent->InverseTransformPoint(w1) : w1;
  // Adding a local-space delta is valid here because the anchored position differs from the local
  // position only by the anchor reference, which a move leaves alone.
  c->SetAnchoredPosition(c->anchoredPosition() + glm::vec2(l1 - l0));
  onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!GetBounds(b)) return glm::vec2(0.0f);
  glm::vec2 out(0.0f);
  for (int i = 0; i < 2; ++i) {
    float room = (b.contentMax[i] - b.contentMin[i]) - (b.viewMax[i] - b.viewMin[i]);
    // View 0..100 and content -50..150 leave room 100 and give 0.5. Content with almost no room
    // stays at 0, which avoids dividing by nearly zero.
    if (room > 1e-4f) out[i] = (b.viewMin[i] - b.contentMin[i]) / room;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  Bounds b;
  if (!GetBounds(b)) return;
  glm::vec2 d(0.0f);
  for (int i = 0; i < 2; ++i) {
    float room = (b.contentMax[i] - b.contentMin[i]) - (b.viewMax[i] - b.viewMin[i]);
    if (room <= 1e-4f) continue;
    // The inverse of normalizedPosition(): in that same case, p = 0.25 puts the content minimum at
    // -25, a delta of 25.
    float target = b.viewMin[i] - std::clamp(p[i], 0.0f, 1.0f) * room;
    d[i] = target - b.contentMin[i];
  }
  bool h = horizontal_, v = vertical_;
  horizontal_ = vertical_ = true;  // setting the position is not a drag: both axes move
  MoveContent(d);
  horizontal_ = h;
  vertical_ = v;
}

}  // namespace engine
