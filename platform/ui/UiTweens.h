#pragma once

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shortcuts for UI widgets, on the generic tweens. Each is bound to the widget it
// animates: it dies quietly with it, and Tweens::Kill(widget) stops it.
class UiTweens {
 public:
  // Alpha of an image's or a label's colour.
  static Tween Fade(Graphic* graphic, float endAlpha, float duration);
  static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
  static Tween Color(Graphic* graphic, glm::vec4 endColor, float duration);
  static Tween FillAmount(Image* image, float endAmount, float duration);
  static Tween AnchorPos(RectTransform* rt, glm::vec2 end, float duration);
  static Tween AnchorPosX(RectTransform* rt, float end, float duration);
  static Tween AnchorPosY(RectTransform* rt, float end, float duration);
  static Tween SizeDelta(RectTransform* rt, glm::vec2 end, float duration);
};

}  // namespace engine
