/*
 * Implements the value handles through which callers set up, control and query tweens and
 * sequences. Calls first resolve the handle's slot and generation to a live core through the
 * manager, and do nothing or give a neutral answer if that fails. Options and callbacks are then
 * written straight into the core, while playback commands and value edits go through the manager,
 * which guards lifetimes and interrupts walks in progress. Options that shape timing or values
 * pass a further check, so that they cannot change under a sequence that has started.
 */
#include "platform/tween/Tween.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweener.h"

namespace engine {

// A null core leaves the default members, so Resolve answers null. Otherwise the handle keeps slot
// and generation rather than the pointer, since the core may be freed while handles to it remain.
TweenHandle::TweenHandle(TweenCore* core) {
  if (!core) return;
  manager_ = &core->manager;
  alive_ = core->manager.LifeToken();
  slot_ = core->slot;
  generation_ = core->generation;
}

TweenCore* TweenHandle::Resolve() const {
  // The life token has to be asked before manager_ is used: once the manager is destroyed the
  // pointer dangles, and the expired token is what tells.
  if (!manager_ || alive_.expired()) return nullptr;
  return manager_->Find(slot_, generation_);
}

bool TweenHandle::IsActive() const {
  TweenCore* t = Resolve();
  // LifeLost marks the core dead when its target has gone, so a query can notice the loss before
  // the next frame's walk does.
  return t && !t->LifeLost();
}

bool TweenHandle::IsPlaying() const {
  TweenCore* t = Resolve();
  if (!t || t->LifeLost() || t->complete) return false;
  // A held tween plays while its sequence does.
  for (TweenCore* p = t; p; p = static_cast<TweenCore*>(p->parent))
    if (!p->playing) return false;
  return true;
}

bool TweenHandle::IsComplete() const {
  TweenCore* t = Resolve();
  return t && t->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  TweenCore* t = Resolve();
  if (!t) return 0.0f;
  // Completion leaves position at 0 and completedLoops at loops, so the last loop has to be
  // reported as a full duration. With duration 2 and 3 loops, a complete tween answers 6 over all
  // loops and 2 within the current one.
  return static_cast<float>(includeLoops ? t->Elapsed()
                                         : (t->complete ? t->Duration() : t->position));
}

float TweenHandle::Duration(bool includeLoops) const {
  TweenCore* t = Resolve();
  if (!t) return 0.0f;
  return static_cast<float>(includeLoops ? t->TotalDuration() : t->Duration());
}

int TweenHandle::CompletedLoops() const {
  TweenCore* t = Resolve();
  return t ? t->completedLoops : 0;
}

namespace {

// Options go in before the tween starts; a held tween's are fixed once its sequence starts.
TweenCore* Editable(TweenCore* t, const char* what) {
  if (!t) return nullptr;
  // The tween's own start does not count here, so a running root tween still passes; a started
  // sequence at any level above it refuses the edit.
  for (TweenCore* p = t; p; p = static_cast<TweenCore*>(p->parent))
    if (p->initialised && p != t) {
      Debug::LogWarning(fmt::format("{}: the sequence holding this tween has started", what));
      return nullptr;
    }
  return t;
}

}  // namespace

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (TweenCore* t = Editable(Resolve(), "SetEase")) {
    t->ease = ease;
    t->overshoot = overshootOrAmplitude;
    t->period = period;
  }
  return Me();
}

template <class Self>
Self TweenControls<Self>::SetDelay(float seconds) {
  // Raising the delay of a root tween already past it holds the tween where it stands until the
  // difference has gone by, as Advance compares delayElapsed with delay on each call.
  if (TweenCore* t = Editable(Resolve(), "SetDelay")) t->delay = seconds > 0.0f ? seconds : 0.0f;
  return Me();
}

template <class Self>
Self TweenControls<Self>::SetLoops(int loops, LoopType type) {
  if (TweenCore* t = Editable(Resolve(), "SetLoops")) {
    // Endless is stored as exactly -1: -5 becomes -1, and 0 becomes a single loop.
    if (loops == 0 || loops < -1) loops = loops == 0 ? 1 : -1;
    if (loops < 0 && t->parent) {
      Debug::LogWarning("SetLoops: a tween inside a sequence cannot loop for ever; it plays once");
      loops = 1;
    }
    t->loops = loops;
    t->loopType = type;
  }
  return Me();
}

template <class Self>
Self TweenControls<Self>::SetAutoKill(bool autoKill) {
  // Finish reads this flag right after a move, so setting it on a tween that is already complete
  // does not kill it by itself.
  if (TweenCore* t = Resolve()) t->autoKill = autoKill;
  return Me();
}

template <class Self>
Self TweenControls<Self>::SetRelative(bool relative) {
  TweenCore* t = Editable(Resolve(), "SetRelative");
  // Reset leaves initialised set, so rewinding does not open this option again.
  if (t && t->initialised)
    Debug::LogWarning("SetRelative: the tween has started; its values are taken");
  else if (t)
    t->relative = relative;
  return Me();
}

template <class Self>
Self TweenControls<Self>::SetUpdate(bool unscaledTime) {
  if (TweenCore* t = Resolve()) t->unscaled = unscaledTime;
  return Me();
}

template <class Self>
Self TweenControls<Self>::SetId(std::string id) {
  if (TweenCore* t = Resolve()) t->id = std::move(id);
  return Me();
}

template <class Self>
Self TweenControls<Self>::SetTarget(const Object* target) {
  // One pointer serves both as the identity a kill matches and as the owner whose life is watched.
  // Null unties the tween, as LifeLost needs an owner.
  if (TweenCore* t = Resolve()) t->BindTarget(target, target);
  return Me();
}

template <class Self>
Self TweenControls<Self>::OnStart(std::function<void()> callback) {
  // Replaces the earlier callback. It may be set from inside that very callback, since Fire runs a
  // copy.
  if (TweenCore* t = Resolve()) t->onStart = std::move(callback);
  return Me();
}

template <class Self>
Self TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  if (TweenCore* t = Resolve()) t->onUpdate = std::move(callback);
  return Me();
}

template <class Self>
Self TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
  if (TweenCore* t = Resolve()) t->onStepComplete = std::move(callback);
  return Me();
}

template <class Self>
Self TweenControls<Self>::OnComplete(std::function<void()> callback) {
  if (TweenCore* t = Resolve()) t->onComplete = std::move(callback);
  return Me();
}

template <class Self>
Self TweenControls<Self>::OnKill(std::function<void()> callback) {
  if (TweenCore* t = Resolve()) t->onKill = std::move(callback);
  return Me();
}

template <class Self>
Self TweenControls<Self>::Play() {
  // manager_ needs no check of its own: Resolve gives a core only when the manager is there.
  if (TweenCore* t = Resolve()) manager_->Play(*t);
  return Me();
}

template <class Self>
Self TweenControls<Self>::Pause() {
  if (TweenCore* t = Resolve()) manager_->Pause(*t);
  return Me();
}

template <class Self>
Self TweenControls<Self>::Rewind() {
  if (TweenCore* t = Resolve()) manager_->Rewind(*t);
  return Me();
}

template <class Self>
Self TweenControls<Self>::Restart() {
  if (TweenCore* t = Resolve()) manager_->Restart(*t);
  return Me();
}

template <class Self>
Self TweenControls<Self>::Complete(bool withCallbacks) {
  if (TweenCore* t = Resolve()) manager_->Complete(*t, withCallbacks);
  return Me();
}

template <class Self>
Self TweenControls<Self>::Goto(float seconds, bool andPlay) {
  if (TweenCore* t = Resolve()) manager_->Goto(*t, seconds, andPlay);
  return Me();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  if (TweenCore* t = Resolve()) manager_->Kill(*t, complete);
}

// The member bodies sit in this file, so a handle type used elsewhere has to be instantiated here,
// or its calls will not link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

template <class T>
Tween Tween::Change(T start, T end, bool keepStart, bool snap, float newDuration) {
  TweenCore* t = Resolve();
  if (!t) return *this;
  // The cast checks that T is the tween's own value type. Integers given to a float tween are not
  // converted; they warn and change nothing.
  auto* typed = dynamic_cast<Tweener<T>*>(t);
  if (!typed) {
    Debug::LogWarning("ChangeValues: the values are not of the tween's type");
    return *this;
  }
  // The edit goes in as a function so that the manager can interrupt a running walk before it and
  // rewind after it. It runs before this call returns, so capturing the locals by reference holds.
  manager_->ChangeValues(
      *t,
      [&] {
        if (keepStart)
          typed->ChangeEndValue(end, snap);
        else
          typed->ChangeValues(start, end);
      },
      newDuration);
  return *this;
}

Tween Tween::ChangeValues(float s, float e, float d) { return Change(s, e, false, false, d); }
Tween Tween::ChangeValues(int s, int e, float d) { return Change(s, e, false, false, d); }
Tween Tween::ChangeValues(glm::vec2 s, glm::vec2 e, float d) {
  return Change(s, e, false, false, d);
}
Tween Tween::ChangeValues(glm::vec3 s, glm::vec3 e, float d) {
  return Change(s, e, false, false, d);
}
Tween Tween::ChangeValues(glm::vec4 s, glm::vec4 e, float d) {
  return Change(s, e, false, false, d);
}
// The end value is passed twice only to fill the start parameter, which is not read when keepStart
// is true. The duration of -1 keeps the current one.
Tween Tween::ChangeEndValue(float e, bool snap) { return Change(e, e, true, snap, -1.0f); }
Tween Tween::ChangeEndValue(int e, bool snap) { return Change(e, e, true, snap, -1.0f); }
Tween Tween::ChangeEndValue(glm::vec2 e, bool snap) { return Change(e, e, true, snap, -1.0f); }
Tween Tween::ChangeEndValue(glm::vec3 e, bool snap) { return Change(e, e, true, snap, -1.0f); }
Tween Tween::ChangeEndValue(glm::vec4 e, bool snap) { return Change(e, e, true, snap, -1.0f); }

}  // namespace engine
