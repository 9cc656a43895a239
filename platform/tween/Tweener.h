#pragma once

#include <cmath>
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/tween/TweenCore.h"

namespace engine {

// A tween of one value reached through a getter and a setter. The start value is read when
// the tween first starts (after its delay), so a tween built now and played later starts
// from wherever the value is then.
template <class T>
class Tweener final : public TweenCore {
 public:
  Tweener(TweenManager& m, std::function<T()> get, std::function<void(T)> set, T end,
          double seconds)
      : TweenCore(m, false), getter(std::move(get)), setter(std::move(set)), endValue(end) {
    duration = seconds > 0.0 ? seconds : 0.0;
  }

  // New values, taken as they are (no getter read); the caller rewinds the play head.
  void ChangeValues(T start, T end) {
    startValue = start;
    endValue = end;
    changeValue = end - start;
    initialised = true;
  }
  void ChangeEndValue(T end, bool snapStart) {
    if (snapStart || !initialised) {
      startValue = getter();
      initialised = true;
    }
    endValue = end;
    changeValue = end - startValue;
  }

  std::function<T()> getter;
  std::function<void(T)> setter;
  T startValue{};
  T endValue{};
  T changeValue{};
  bool eulerWrap = false;  // Euler angles: each axis turns the short way round

 protected:
  void Startup() override {
    startValue = getter();
    if (relative) endValue = startValue + endValue;
    changeValue = endValue - startValue;
    if constexpr (std::is_same_v<T, glm::vec3>) {
      if (eulerWrap && !relative)
        for (int i = 0; i < 3; ++i) changeValue[i] = WrapDegrees(changeValue[i]);
    }
  }

  void Render(int loop, double pos, bool) override {
    float t = duration > 0.0 ? static_cast<float>(pos / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    const float e = EaseValue(ease, t, overshoot, period);
    T base = startValue;
    if (loopType == LoopType::Incremental) base = Add(base, changeValue, static_cast<float>(loop));
    setter(Add(base, changeValue, e));
  }

 private:
  static T Add(T base, T change, float k) {
    if constexpr (std::is_same_v<T, int>)
      return static_cast<int>(std::lround(base + static_cast<double>(change) * k));
    else
      return base + change * k;
  }
  static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
  }
};

}  // namespace engine
