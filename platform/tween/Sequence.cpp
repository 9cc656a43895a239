/*
 * Checks each edit of a timeline before passing it to the SequenceCore. Every method resolves its
 * handle through Editable() and returns a handle whether or not the edit was made, so a chain of
 * calls goes on after a refused step.
 */
#include "platform/tween/Sequence.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"

namespace engine {

namespace {

// A handle that resolves to nothing is ignored silently; a locked sequence is logged. The cast is
// unchecked, so the core must really be a SequenceCore.
SequenceCore* Editable(TweenCore* t, const char* what) {
  if (!t) return nullptr;
  auto* s = static_cast<SequenceCore*>(t);
  if (s->Locked()) {
    Debug::LogWarning(
        fmt::format("Sequence {}: the sequence has started or is held by another", what));
    return nullptr;
  }
  return s;
}

}  // namespace

Sequence Sequence::Add(Tween tween, Place place, float at, const char* what) {
  SequenceCore* s = Editable(Resolve(), what);
  if (!s) return *this;
  TweenCore* t = CoreOf(tween);
  if (!t) {
    Debug::LogWarning(fmt::format("Sequence {}: the tween is not active", what));
    return *this;
  }
  // Keeps a sequence out of itself, and a tween from being driven by two parents or after it has
  // begun.
  if (t == s || t->parent || t->initialised) {
    Debug::LogWarning(fmt::format(
        "Sequence {}: only a fresh tween that is not in a sequence can be added", what));
    return *this;
  }
  if (t->loops < 0) {
    Debug::LogWarning(fmt::format(
        "Sequence {}: a tween inside a sequence cannot loop for ever; it plays once", what));
    // Settled before Insert(), which works out the tween's length from its loops.
    t->loops = 1;
  }
  t->parent = s;
  t->playing = true;
  // After appending tweens of 2 and 3 seconds, End is 5 and WithLast is 2. Intervals added at the
  // end and callbacks leave lastInsertAt alone, so Join() still lines up with the last tween.
  double when = place == Place::End        ? s->Duration()
                : place == Place::WithLast ? s->lastInsertAt
                                           : at;
  s->Insert(when < 0.0 ? 0.0 : when, t);
  return *this;
}

Sequence Sequence::Append(Tween tween) { return Add(tween, Place::End, 0.0f, "Append"); }
Sequence Sequence::Join(Tween tween) { return Add(tween, Place::WithLast, 0.0f, "Join"); }
Sequence Sequence::Insert(float at, Tween tween) { return Add(tween, Place::At, at, "Insert"); }

Sequence Sequence::AppendInterval(float seconds) {
  if (SequenceCore* s = Editable(Resolve(), "AppendInterval"))
    s->AppendInterval(seconds > 0.0f ? seconds : 0.0f);
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
  if (SequenceCore* s = Editable(Resolve(), "PrependInterval"))
    s->PrependInterval(seconds > 0.0f ? seconds : 0.0f);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
  // Fixed at the present end: tweens appended later do not push it back.
  if (SequenceCore* s = Editable(Resolve(), "AppendCallback"))
    s->InsertCallback(s->Duration(), std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (SequenceCore* s = Editable(Resolve(), "InsertCallback"))
    s->InsertCallback(at < 0.0f ? 0.0 : at, std::move(callback));
  return *this;
}

}  // namespace engine
