#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
struct UiLayout;

// The six-step level-progress strip of the lobby and the level: steps done, the current one
// (pulsing when animated) and those to come, by the display level's place in its run of six.
class LvlProgressAnimator : public engine::Component {
 public:
  static constexpr int kSteps = 6;
  // Sprite slots: a step to come, a step done, the current step.
  static constexpr int kToCome = 0;
  static constexpr int kDone = 1;
  static constexpr int kCurrent = 2;

  // Editor data, left to right; "tall" sprites for the first and the last step.
  std::array<engine::Ref<engine::Image>, kSteps> images;
  std::array<engine::Sprite, 3> listSpriteTall;
  std::array<engine::Sprite, 3> listSpriteShort;

  // A strip of six steps laid out in `layout`.
  static LvlProgressAnimator* Create(engine::Transform* parent, const UiLayout& layout);
  // The current step for a display level: the last one for multiples of six.
  static int CurrentStep(int displayLevel);

  engine::Image* ActiveImage() const { return activeImage.get(); }

  void Init();
  void InitTowerSprites();
  // Fills the steps one after another and pulses the current one.
  void InitAnimation();

 private:
  engine::Tween activeTween;
  engine::Ref<engine::Image> activeImage;
};
