#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Ease.h"

namespace engine {

class Object;
class SequenceCore;
class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

// The state behind a Tween handle, owned by the TweenManager. Time is kept in double so that
// thresholds land where frame sums say they do. Position moves only through GotoForward and
// GotoBackward; callbacks may kill, rewind or restart the tween under our feet, so after each
// one the walk checks `version` and stops if someone else took over.
class TweenCore {
 public:
  TweenCore(TweenManager& manager, bool isSequence);
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // One loop, without delay.
  double Duration() const { return duration; }
  double TotalDuration() const;  // all loops; infinity for endless loops
  // Position over all loops, without delay.
  double Elapsed() const { return completedLoops * duration + position; }
  bool Infinite() const { return loops < 0; }

  // Moves to `to` (over all loops, without delay). `callbacks` also covers the callbacks of
  // what a sequence holds; the tween's own callbacks follow it too.
  void GotoForward(double to, bool callbacks);
  void GotoBackward(double to, bool callbacks);
  // Back to the very start, values included, silently.
  void Reset();
  // Frame advance of a root tween: the delay first, then the play head. Inline, as the
  // manager runs it for every playing tween every frame.
  void Advance(double dt);

  // The tween lost its target: it stops without touching anything again. Asked of every
  // root tween every frame, so it stays inline.
  bool LifeLost() {
    if (!dead && targetOwner && targetLife.expired()) dead = true;
    return dead;
  }
  void BindTarget(const void* identity, const Object* owner);

  TweenManager& manager;
  const bool isSequence;
  uint32_t slot = 0;
  uint32_t generation = 0;
  SequenceCore* parent = nullptr;
  int64_t createdFrame = 0;
  uint64_t order = 0;      // creation order among the manager's tweens, which it plays in
  bool listedDue = false;  // on the manager's list of tweens a frame may advance
  double duration = 0.0;

  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  float period = 0.0f;
  double delay = 0.0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoKill = true;
  bool unscaled = false;
  bool relative = false;
  std::string id;
  const void* target = nullptr;         // what Kill(target) matches
  const Object* targetOwner = nullptr;  // whose destruction ends the tween
  std::weak_ptr<const void> targetLife;

  std::function<void()> onStart, onUpdate, onComplete, onKill, onStepComplete;

  bool killed = false;
  bool dead = false;  // target gone: inert
  bool playing = true;
  bool initialised = false;  // start values taken
  bool started = false;      // OnStart fired since the last rewind
  bool complete = false;
  double delayElapsed = 0.0;
  int completedLoops = 0;
  double position = 0.0;  // within the current loop
  uint64_t version = 0;   // bumped by every outside control (rewind, goto, kill…)

 protected:
  // Takes the start values (tweeners) or item lengths (sequences).
  virtual void Startup() = 0;
  // Shows loop `loop` at `pos` in [0, Duration()]; `callbacks` is for what a sequence holds.
  virtual void Render(int loop, double pos, bool callbacks) = 0;
  // The whole tween goes back to its start (Reset).
  virtual void RenderStart() { Render(0, 0.0, false); }

 private:
  bool Fire(const std::function<void()>& callback, uint64_t expected);
};

inline void TweenCore::Advance(double dt) {
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  const double elapsed = Elapsed();
  const double to = elapsed + dt;
  // Most frames only move the play head inside the current loop: the same steps GotoForward
  // takes for that case, without its start, loop and completion bookkeeping.
  if (started && !killed && !dead && !complete && duration > 0.0) {
    if (to <= elapsed) return;
    const double clamped = loops >= 0 && to > duration * loops ? duration * loops : to;
    const double inLoop = clamped - completedLoops * duration;
    if (inLoop < duration) {
      const uint64_t v = version;
      position = inLoop;
      Render(completedLoops, position, true);
      if (onUpdate && version == v && !killed) Fire(onUpdate, v);
      return;
    }
  }
  GotoForward(to, true);
}

}  // namespace engine
