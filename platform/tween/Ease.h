#pragma once

namespace engine {

// Robert Penner's easing curves. Each maps 0 to 0 and 1 to 1; Back and Elastic overshoot
// in between. The Flash family blinks: it runs `overshootOrAmplitude` round trips between
// the curve and zero and lands on 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

constexpr float kDefaultOvershoot = 1.70158f;

// Any curve at t already clamped to [0, 1].
float EaseCurve(Ease ease, float t, float overshootOrAmplitude, float period);

// t in [0, 1]. `overshootOrAmplitude` is Back's overshoot, Elastic's amplitude and the
// Flash count; `period` is Elastic's period (0 picks the usual 0.3, or 0.45 for InOut).
// Every tween eases every frame: the common curves are worked out here, inline.
inline float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                       float period = 0.0f) {
  if (t <= 0.0f) t = 0.0f;
  if (t >= 1.0f) t = 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? (2.0f * t) * (2.0f * t) / 2.0f
                      : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
    default:
      return EaseCurve(ease, t, overshootOrAmplitude, period);
  }
}

}  // namespace engine
