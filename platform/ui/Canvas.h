#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a UI tree (or, nested, a group that sorts on its own).
//
// A root screen-space canvas drives its own transform: pivot at the screen's centre, scale
// = scaleFactor, size = screen / scaleFactor, so every element's world position is its
// screen position in pixels (origin bottom-left). Screen-space camera canvases are laid out
// and drawn the same way, over the world. A world-space canvas is placed by its transform
// and seen through its worldCamera (the main camera when none is set).
class Canvas : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas sorts with the root canvases by its own order only when this is set.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  // Whether the widgets under this canvas take the pointer (the engine's graphic ray caster).
  // A world canvas that only shows prices over a room can turn it off, so presses reach the
  // objects behind it.
  bool raycastEnabled() const { return raycastEnabled_; }
  void SetRaycastEnabled(bool value) { raycastEnabled_ = value; }
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);

  ScaleMode uiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode);
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 r);
  // 0 matches the width, 1 the height, in between a logarithmic blend.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // For ConstantPixelSize; computed from the screen for ScaleWithScreenSize.
  void SetScaleFactor(float f);
  float scaleFactor() const;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Whether this canvas starts its own draw order (root, or nested with overrideSorting).
  bool isSortingCanvas() const;
  // Sorting order as drawn: a nested canvas without override uses its root's.
  int renderOrder() const;

  RectTransform* rectTransform() const;
  // Brings a root screen-space canvas's transform and size in line with the screen. Cheap
  // when nothing changed; layout queries call it.
  void Refresh();
  // Screen pixels (origin bottom-left) of a point in world space, through this canvas's
  // camera for world-space canvases. False when it cannot be seen (no camera, behind it).
  bool WorldToScreen(glm::vec3 world, glm::vec2& screen) const;

  void Awake() override;
  void OnEnable() override;

  static glm::vec2 ScreenSize();

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  bool raycastEnabled_ = true;
  Ref<Component> worldCamera_;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.0f;
  float constantScale_ = 1.0f;
};

}  // namespace engine
