#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace engine {

class Object;
class Sequence;
class Tween;
class TweenManager;

enum class RotateMode {
  Fast,           // each Euler axis turns the short way (at most 180 degrees)
  FastBeyond360,  // turns by exactly end - start, full turns included
};

// A value handle on a tween or sequence. Once the tween is killed (or its target destroyed,
// or its engine gone) the handle is stale: queries answer "inactive" and commands do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenCore* core);

  bool IsActive() const;
  // Active, not paused and not complete (a delay still counts as playing).
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played, without delay; over every loop, or within the current one.
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  bool operator==(const TweenHandle& other) const {
    return manager_ == other.manager_ && slot_ == other.slot_ && generation_ == other.generation_;
  }

 protected:
  TweenCore* Resolve() const;
  static TweenCore* CoreOf(const TweenHandle& h) { return h.Resolve(); }

  TweenManager* manager_ = nullptr;
  std::weak_ptr<const void> alive_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Options, callbacks and controls shared by tweens and sequences, chained by value:
// `Tweens::Move(t, p, 0.5f).SetEase(Ease::OutBack).OnComplete(f)`.
template <class Self>
class TweenControls : public TweenHandle {
 public:
  TweenControls() = default;
  explicit TweenControls(TweenCore* core) : TweenHandle(core) {}
  TweenControls(const TweenHandle& other) : TweenHandle(other) {}

  Self SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
  Self SetDelay(float seconds);
  // loops -1 plays for ever; inside a sequence endless loops become one.
  Self SetLoops(int loops, LoopType type = LoopType::Restart);
  Self SetAutoKill(bool autoKill = true);
  // The end value counts from the start value (taken when the tween starts).
  Self SetRelative(bool relative = true);
  // true: unscaled frame time, so it runs while the time scale is 0.
  Self SetUpdate(bool unscaledTime);
  Self SetId(std::string id);
  // Ties the tween's life to `target`, and Tweens::Kill(target) to it.
  Self SetTarget(const Object* target);

  Self OnStart(std::function<void()> callback);
  Self OnUpdate(std::function<void()> callback);
  Self OnStepComplete(std::function<void()> callback);
  Self OnComplete(std::function<void()> callback);
  Self OnKill(std::function<void()> callback);

  Self Play();
  Self Pause();
  // Back to the start values and paused.
  Self Rewind();
  // Back to the start (delay included) and playing.
  Self Restart();
  // Straight to the end; `withCallbacks` also runs what a sequence holds on the way.
  Self Complete(bool withCallbacks = false);
  Self Goto(float seconds, bool andPlay = false);
  void Kill(bool complete = false);

 protected:
  Self Me() const { return Self(static_cast<const TweenHandle&>(*this)); }
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenCore* core) : TweenControls(core) {}
  Tween(const TweenHandle& other) : TweenControls(other) {}

  // New start and end values (and duration, if not negative); rewinds without pausing, so a
  // completed tween kept alive with SetAutoKill(false) plays again.
  Tween ChangeValues(float start, float end, float newDuration = -1.0f);
  Tween ChangeValues(int start, int end, float newDuration = -1.0f);
  Tween ChangeValues(glm::vec2 start, glm::vec2 end, float newDuration = -1.0f);
  Tween ChangeValues(glm::vec3 start, glm::vec3 end, float newDuration = -1.0f);
  Tween ChangeValues(glm::vec4 start, glm::vec4 end, float newDuration = -1.0f);
  // New end value; `snapStartValue` reads the start value again now.
  Tween ChangeEndValue(float end, bool snapStartValue = false);
  Tween ChangeEndValue(int end, bool snapStartValue = false);
  Tween ChangeEndValue(glm::vec2 end, bool snapStartValue = false);
  Tween ChangeEndValue(glm::vec3 end, bool snapStartValue = false);
  Tween ChangeEndValue(glm::vec4 end, bool snapStartValue = false);

 private:
  template <class T>
  Tween Change(T start, T end, bool keepStart, bool snap, float newDuration);
};

extern template class TweenControls<Tween>;

}  // namespace engine
