/*
 * Works out UI rectangles on demand from the parent's rectangle, the anchors, the pivot and
 * sizeDelta_; no rectangle or anchored position is stored. A change to one of those inputs
 * therefore shifts the anchor reference points of the object or its descendants at once. The
 * setters route such changes through Relayout, which notes the anchored positions first and writes
 * them back afterwards.
 */
#include "platform/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
// Stops at a child without a RectTransform. Nothing below it depends on this rectangle, since
// parentRect() looks only one level up.
void CollectSubtree(RectTransform* rt, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
  out.emplace_back(rt, rt->anchoredPosition());
  for (Transform* c : rt->transform()->children())
    if (auto* child = c->gameObject()->GetComponent<RectTransform>()) CollectSubtree(child, out);
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
  return Create(std::move(name), parent ? parent->transform() : nullptr);
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  return p ? p->rect().size() : glm::vec2(0.0f);
}

// With a parent 400 wide, anchors 0.25 and 0.75, sizeDelta 20 and pivot 0.5, the width is 200 + 20
// = 220 and x runs from -110 to 110. Without a parent rectangle the size is just sizeDelta_.
Rect RectTransform::rect() const {
  glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return glm::vec2(0.0f);
  Rect pr = p->rect();
  // The pivot picks a point between the anchors: in a parent spanning -200 to 200, anchors 0.25
  // and 0.75 give -100 for pivot 0 and 0 for pivot 0.5.
  return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform()->localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  glm::vec2 local = AnchorReference() + v;
  // Keeps z, which layout does not own.
  glm::vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({local.x, local.y, p.z});
}

template <class F>
void RectTransform::Relayout(F&& change) {
  std::vector<std::pair<RectTransform*, glm::vec2>> saved;
  // Must come before change(), because anchoredPosition() is derived from the very values being
  // changed.
  CollectSubtree(this, saved);
  change();
  for (auto& [rt, anchored] : saved) rt->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  if (v != anchorMin_) Relayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  if (v != anchorMax_) Relayout([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min != anchorMin_ || max != anchorMax_)
    Relayout([&] {
      anchorMin_ = min;
      anchorMax_ = max;
    });
}
void RectTransform::SetPivot(glm::vec2 v) {
  // The pivot point keeps its anchored position, so the rectangle moves around it: at size 100,
  // going from pivot 0.5 to 0 turns the local span -50..50 into 0..100.
  if (v != pivot_) Relayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  if (v != sizeDelta_) Relayout([&] { sizeDelta_ = v; });
}

// With anchored position 10, sizeDelta 100 and pivot 0.5, the offsets are -40 and 60.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
  // Read first, so the opposite corner stays put. From offsets -40 and 60, setting the minimum to
  // -60 gives sizeDelta 120 and anchored position 0, and the maximum is still 60.
  glm::vec2 max = offsetMax();
  SetSizeDelta(max - v);
  SetAnchoredPosition(v + sizeDelta_ * pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 min = offsetMin();
  SetSizeDelta(v - min);
  SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void RectTransform::Stretch() {
  SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  SetSizeDelta(glm::vec2(0.0f));
  // The two calls above preserve the anchored position, so it has to be zeroed on its own.
  SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  glm::vec2 d = sizeDelta_;
  // Solves rect() for sizeDelta: size 300 in a parent 400 wide with anchors 0 and 1 needs -100.
  d[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {glm::vec3(r.xMin(), r.yMin(), 0), glm::vec3(r.xMin(), r.yMax(), 0),
          glm::vec3(r.xMax(), r.yMax(), 0), glm::vec3(r.xMax(), r.yMin(), 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  glm::mat4 m = transform()->localToWorldMatrix();
  auto c = GetLocalCorners();
  for (auto& p : c) p = glm::vec3(m * glm::vec4(p, 1.0f));
  return c;
}

}  // namespace engine
