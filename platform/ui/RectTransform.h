#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

// A UI element's rectangle, laid out inside its parent's rectangle.
//
// The object's Transform stays the truth for where the pivot is (so transform moves and
// tweens work on UI as on anything else); the anchored position is derived from it:
// localPosition.xy = anchor reference point + anchoredPosition. Changing what a rectangle's
// size or pivot depends on keeps the anchored positions of the object and every descendant,
// which is what anchoring means.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // A new object with a RectTransform, as the last child of `parent`.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  static RectTransform* Create(std::string name, RectTransform* parent);
  // The object's RectTransform, added when it has none yet (widgets need one even while a
  // template is still being built and their Awake has not run).
  static RectTransform* Of(GameObject* go);

  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v);
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v);
  // Both anchors at once (one relayout instead of two).
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v);
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v);
  // Lower-left and upper-right corners relative to their anchors.
  glm::vec2 offsetMin() const;
  void SetOffsetMin(glm::vec2 v);
  glm::vec2 offsetMax() const;
  void SetOffsetMax(glm::vec2 v);

  // In local space, relative to the pivot.
  Rect rect() const;
  // Anchors 0..1 and zero offsets: fills the parent.
  void Stretch();
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Corners bottom-left, top-left, top-right, bottom-right. In world space, which for a
  // screen-space canvas is screen pixels (origin bottom-left).
  std::array<glm::vec3, 4> GetWorldCorners() const;
  std::array<glm::vec3, 4> GetLocalCorners() const;

  RectTransform* parentRect() const;

 private:
  // Runs `change` keeping the anchored positions of this object and all its descendants.
  template <class F>
  void Relayout(F&& change);
  glm::vec2 AnchorReference() const;
  glm::vec2 ParentSize() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
