/*
 * Moves a tween's play head and decides which of its callbacks fire on the way. GotoForward walks
 * loop by loop, rendering and firing at each loop end, while GotoBackward and Reset jump straight
 * to their place and fire none of the tween's own callbacks. The walk notes version at its start
 * and gives up once that has changed or the tween is killed.
 */
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "platform/core/Object.h"

namespace engine {

TweenCore::TweenCore(TweenManager& m, bool sequence) : manager(m), isSequence(sequence) {}

TweenCore::~TweenCore() = default;

double TweenCore::TotalDuration() const {
  return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

void TweenCore::BindTarget(const void* identity, const Object* owner) {
  target = identity;
  targetOwner = owner;
  targetLife = owner ? owner->LifeToken() : std::weak_ptr<const void>();
}

bool TweenCore::Fire(const std::function<void()>& callback, uint64_t expected) {
  if (callback) {
    // A copy: the callback may replace itself (or kill us) while it runs.
    auto call = callback;
    call();
  }
  return version == expected && !killed;
}

void TweenCore::GotoForward(double to, bool callbacks) {
  if (killed || dead || complete) return;
  // started is asked too, so that a fresh tween sent to 0 still starts.
  if (started && to <= Elapsed()) return;
  const uint64_t v = version;
  const double total = TotalDuration();
  if (to > total) to = total;
  if (!initialised) {
    Startup();
    initialised = true;
  }
  if (!started) {
    started = true;
    if (!Fire(onStart, v)) return;
  }
  // With duration 2 and 3 loops, a move from 0 to 5 ends loops 0 and 1 at position 2, then shows
  // loop 2 at position 1.
  for (;;) {
    const bool last = loops >= 0 && completedLoops >= loops - 1;
    const double inLoop = to - completedLoops * duration;
    if (duration > 0.0 && inLoop < duration) {
      position = inLoop;
      Render(completedLoops, position, callbacks);
      if (version != v || killed) return;
      Fire(onUpdate, v);
      return;
    }
    position = duration;
    Render(completedLoops, duration, callbacks);
    if (version != v || killed) return;
    if (last) {
      completedLoops = loops;
      // completedLoops already counts the last loop, so a position left at duration would make
      // Elapsed one loop too long.
      position = 0.0;
      complete = true;
      if (!Fire(onUpdate, v) || !Fire(onStepComplete, v)) return;
      Fire(onComplete, v);
      return;
    }
    ++completedLoops;
    position = 0.0;
    if (!Fire(onStepComplete, v)) return;
    // Endless loops of no length would spin here for ever: one loop per call.
    if (duration <= 0.0) return;
  }
}

void TweenCore::GotoBackward(double to, bool callbacks) {
  if (killed || dead || !initialised) return;
  if (to < 0.0) to = 0.0;
  if (to >= Elapsed()) return;
  if (to == 0.0) {
    Reset();
    return;
  }
  int loop = duration > 0.0 ? static_cast<int>(std::floor(to / duration)) : 0;
  double pos = to - loop * duration;
  if (loops >= 0 && loop >= loops) {
    loop = loops - 1;
    pos = duration;
  }
  complete = false;
  completedLoops = loop;
  position = pos;
  Render(loop, pos, callbacks);
}

void TweenCore::Reset() {
  // initialised stays set: the next move forward fires onStart again but does not call Startup a
  // second time.
  if (initialised) RenderStart();
  completedLoops = 0;
  position = 0.0;
  complete = false;
  started = false;
}

}  // namespace engine
