/*
 * Fits a root screen-space canvas to the screen and works out which canvas governs scale and draw
 * order for nested ones. Setters that affect layout end in Refresh, which rewrites size, scale and
 * position so that world units equal screen pixels. The root is searched for on each query, so
 * reparenting leaves nothing stale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {

glm::vec2 Canvas::ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { Refresh(); }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  Refresh();
}

void Canvas::SetUiScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  Refresh();
}

void Canvas::SetReferenceResolution(glm::vec2 r) {
  // At least 1 on each axis, since scaleFactor divides by it.
  referenceResolution_ = glm::max(r, glm::vec2(1.0f));
  Refresh();
}

void Canvas::SetMatchWidthOrHeight(float m) {
  match_ = std::clamp(m, 0.0f, 1.0f);
  Refresh();
}

void Canvas::SetScaleFactor(float f) {
  // Zero and negative factors are ignored, as Refresh divides by the scale.
  if (f > 0.0f) constantScale_ = f;
  Refresh();
}

// Blending logarithms treats doubling and halving as equal opposites. With twice the reference
// width, half its height and match 0.5, the logs 1 and -1 give 0 and a scale of 1, where a plain
// average would give 1.25.
float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return rootCanvas()->scaleFactor();
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  glm::vec2 screen = glm::max(ScreenSize(), glm::vec2(1.0f));
  float logW = std::log2(screen.x / referenceResolution_.x);
  float logH = std::log2(screen.y / referenceResolution_.y);
  return std::exp2(logW + (logH - logW) * match_);
}

Camera* Canvas::worldCamera() const { return static_cast<Camera*>(worldCamera_.get()); }

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = static_cast<Component*>(camera); }

// Keeps climbing after a match, so the outermost enabled canvas wins.
Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

bool Canvas::isSortingCanvas() const { return isRootCanvas() || overrideSorting_; }

// The nearest sorting canvas decides, which may be a nested one with its own override.
int Canvas::renderOrder() const {
  for (const Canvas* c = this; c;) {
    if (c->isSortingCanvas()) return c->sortingOrder_;
    Transform* p = c->transform()->parent();
    c = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
  }
  return 0;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::Refresh() {
  if (!gameObject() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float scale = scaleFactor();
  glm::vec2 screen = ScreenSize();
  // Size first: it keeps anchored positions, which would undo a position set before it.
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.5f));
  // At scale 2, a 1080 pixel wide screen gives 540 units, which the scale brings back to 1080.
  rt->SetSizeDelta(screen / scale);
  Transform* t = transform();
  // The parent's scale is divided out: scale 2 under a parent of 4 needs a local 0.5. Near-zero
  // parent scales count as 1 to avoid dividing by zero.
  glm::vec3 parentScale = t->parent() ? t->parent()->lossyScale() : glm::vec3(1.0f);
  auto safe = [](float s) { return std::abs(s) < 1e-6f ? 1.0f : s; };
  glm::vec3 local(scale / safe(parentScale.x), scale / safe(parentScale.y),
                  1.0f / safe(parentScale.z));
  // Transform values are written only when they differ, which keeps repeated calls cheap.
  if (t->lossyScale() != glm::vec3(scale, scale, 1.0f)) t->SetLocalScale(local);
  if (t->rotation() != glm::quat(1, 0, 0, 0)) t->SetRotation(glm::quat(1, 0, 0, 0));
  glm::vec3 center(screen * 0.5f, 0.0f);
  if (t->position() != center) t->SetPosition(center);
}

bool Canvas::WorldToScreen(glm::vec3 world, glm::vec2& screen) const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ != RenderMode::WorldSpace) {
    // Refresh has already made world positions equal to pixels here, so dropping z is enough.
    screen = glm::vec2(world);
    return true;
  }
  Camera* cam = root->worldCamera();
  if (!cam) cam = Camera::main();
  if (!cam) return false;
  glm::vec3 s = cam->WorldToScreenPoint(world);
  // A negative z lies behind the camera; `screen` is left untouched.
  if (s.z < 0.0f) return false;
  screen = glm::vec2(s);
  return true;
}

}  // namespace engine
