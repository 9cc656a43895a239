/*
 * Starts endless linear tweens on the component's own transform, with targets worked out from its
 * pose at the call.
 */
#include "ui/framework/UiAnimator.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void UiAnimator::ScaleAnimation() {
  engine::Transform* t = transform();
  engine::Tweens::Scale(t, t->localScale() * scaleFactor, scaleDuration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void UiAnimator::RotateAnimation() {
  engine::Transform* t = transform();
  // From z = 0 the first loop ends at -90 and the next at -180.
  engine::Tweens::LocalRotate(t, t->localEulerAngles() - glm::vec3(0.0f, 0.0f, 90.0f), 1.0f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}
