/*
 * Works out the easing curves that EaseValue() does not compute inline. EaseCurve() picks a
 * formula per curve and relies on EaseValue() having clamped t. The power, elastic and bounce
 * families are built from one basic shape: Out is In turned around, or the reverse, and InOut
 * joins two half-size copies at 0.5.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four arcs of one parabola, moved so that neighbours meet at 1. As 2.75 squared is 7.5625, the
// first reaches 1 at t = 1/2.75; the second dips to 0.75 at 1.5/2.75 and is back at 1 at 2/2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Penner's elastic with amplitude a and period p; the exponential decays the spring.
float ElasticIn(float t, float a, float p) {
  // The formula only comes near 0 here, as 2^-10 is about 0.001, so the ends are returned exactly.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s;
  // asin(1/a) needs a >= 1. A smaller amplitude is raised to 1, where asin(1) is a quarter turn
  // and the shift is p/4.
  if (a < 1.0f) {
    a = 1.0f;
    s = p / 4.0f;
  } else {
    // This shift makes the sine equal 1/a at t = 1, so the curve arrives at 1 whatever the
    // amplitude.
    s = p / (2.0f * kPi) * std::asin(1.0f / a);
  }
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}

float ElasticOut(float t, float a, float p) { return 1.0f - ElasticIn(1.0f - t, a, p); }

float ElasticInOut(float t, float a, float p) {
  if (t < 0.5f) return ElasticIn(t * 2.0f, a, p) * 0.5f;
  return 0.5f + ElasticOut(t * 2.0f - 1.0f, a, p) * 0.5f;
}

// Plain multiplication keeps n = 2 identical to t * t, which std::pow need not guarantee.
float Pow(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// With n = 3, t = 0.25 gives 0.125 / 2 = 0.0625, and t = 0.75 gives the mirror value 0.9375.
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2.0f * t, n) / 2.0f : 1.0f - Pow(2.0f - 2.0f * t, n) / 2.0f;
}

// The ramp blinks `count` times down to zero and back; cos(2*pi*count) = 1 lands it on 1.
float Blink(float ramp, float t, float count) {
  // Only a whole count ends on a peak of the cosine. The default 1.70158 rounds to 2, with zeros
  // at t = 0.25 and 0.75.
  float n = std::max(1.0f, std::round(count));
  return ramp * (std::cos(2.0f * kPi * n * t) + 1.0f) / 2.0f;
}

}  // namespace

// The quadratic curves here match the inline ones in the header bit for bit.
float EaseCurve(Ease ease, float t, float k, float period) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      // At 0 the power is still about 0.001, hence the exact case; OutExpo needs the same at 1.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      // Outside [0, 1] the root would be of a negative number and give NaN.
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
    case Ease::InElastic:
      return ElasticIn(t, k, period > 0.0f ? period : 0.3f);
    case Ease::OutElastic:
      return ElasticOut(t, k, period > 0.0f ? period : 0.3f);
    case Ease::InOutElastic:
      return ElasticInOut(t, k, period > 0.0f ? period : 0.45f);
    case Ease::InBack:
      // Dips below zero first: with k = 1.70158, t = 0.5 gives about -0.088.
      return (k + 1.0f) * t * t * t - k * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (k + 1.0f) * u * u * u + k * u * u;
    }
    case Ease::InOutBack: {
      float c = k * 1.525f;
      if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
      float u = 2.0f * t - 2.0f;
      // At t = 0.5, u is -1 and the result is (-(c + 1) + c + 2) / 2 = 0.5, where the first half
      // ends.
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Flash:
      return Blink(t, t, k);
    case Ease::InFlash:
      return Blink(InPow(t, 2), t, k);
    case Ease::OutFlash:
      return Blink(OutPow(t, 2), t, k);
    case Ease::InOutFlash:
      return Blink(InOutPow(t, 2), t, k);
  }
  // Reached only by a value that is no enumerator; it then acts as Linear.
  return t;
}

}  // namespace engine
