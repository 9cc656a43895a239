/*
 * Plays a timeline by moving one position, internal_, and bringing the held tweens along. Render()
 * turns a loop and a position into a local time, MoveInternal() cuts the way there at item edges,
 * and the span methods fire callbacks and pass tweens to Drive(). A callback may kill the sequence
 * or change its version, so version and killed are checked after each call that can run one, and
 * the move is dropped at once.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

namespace engine {

SequenceCore::SequenceCore(TweenManager& m) : TweenCore(m, true) { ease = Ease::Linear; }

double SequenceCore::LengthOf(const TweenCore& t) {
  // The delay counts once, not per loop: 0.5 + 2 * 3 = 6.5. An endless tween counts as one pass.
  return t.delay + t.Duration() * std::max(1, t.loops);
}

void SequenceCore::Insert(double at, TweenCore* tween) {
  Item item;
  item.tween = tween;
  item.at = at;
  item.length = LengthOf(*tween);
  items.push_back(std::move(item));
  lastInsertAt = at;
  // Only grows: an item that ends inside the timeline leaves the length as it is.
  duration = std::max(duration, at + LengthOf(*tween));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  Item item;
  item.callback = std::move(callback);
  item.at = at;
  items.push_back(std::move(item));
  duration = std::max(duration, at);
}

// A gap is no item, just a later end for the next append.
void SequenceCore::AppendInterval(double seconds) { duration += seconds; }

void SequenceCore::PrependInterval(double seconds) {
  for (Item& item : items) item.at += seconds;
  lastInsertAt += seconds;
  duration += seconds;
}

void SequenceCore::Startup() {
  // Options of held tweens may have changed since they were inserted.
  for (Item& item : items)
    if (item.tween) {
      // Starts stay put, so a tween at 2 that grew from 1 to 3 seconds moves the end to 5 and may
      // overlap what follows.
      item.length = LengthOf(*item.tween);
      duration = std::max(duration, item.at + item.length);
    }
}

void SequenceCore::Render(int loop, double pos, bool callbacks) {
  // Odd yoyo loops run backwards: with a duration of 4, position 1 becomes 3.
  double local = (loopType == LoopType::Yoyo && loop % 2 == 1) ? duration - pos : pos;
  if (ease != Ease::Linear && duration > 0.0) {
    float e = EaseValue(ease, static_cast<float>(local / duration), overshoot, period);
    // Back and Elastic leave [0, 1], but the timeline has nothing outside its ends.
    local = std::clamp(static_cast<double>(e) * duration, 0.0, duration);
  }
  if (loopType != LoopType::Yoyo && loop != renderedLoop_) {
    // A fresh pass: everything back to its start before playing on.
    const uint64_t v = version;
    MoveInternal(0.0, false);
    if (version != v || killed) return;
    // Lets callbacks at time 0 fire again in the new pass.
    startFired_ = false;
    callbacks = callbacks && loop > renderedLoop_;
  }
  renderedLoop_ = loop;
  MoveInternal(local, callbacks);
}

void SequenceCore::RenderStart() {
  if (internal_ > 0.0) MoveInternal(0.0, false);
  renderedLoop_ = 0;
  startFired_ = false;
}

void SequenceCore::MoveInternal(double to, bool callbacks) {
  const uint64_t v = version;
  const double from = internal_;
  // Spans leave out their starting point, so without this flag a callback at time 0 would never
  // fire.
  const bool includeStart = !startFired_ && to >= from;
  if (to == from && !includeStart) return;
  const bool forward = to >= from;
  double cursor = from;
  bool first = true;
  for (;;) {
    // The nearest boundary strictly between cursor and to: each span then crosses none.
    double next = to;
    auto consider = [&](double p) {
      // Going from 0 to 5 with a tween over 0-2 and a callback at 3 gives the spans 0-2, 2-3 and
      // 3-5, so events happen in time order even in one long frame.
      if (forward ? (p > cursor && p < next) : (p < cursor && p > next)) next = p;
    };
    for (const Item& item : items) {
      consider(item.at);
      if (item.tween) consider(item.at + item.length);
    }
    bool ok = forward ? SpanForward(cursor, next, callbacks, includeStart && first)
                      : SpanBackward(cursor, next, callbacks);
    if (!ok || version != v || killed) return;
    // Stored only once the span is complete, so a callback that runs inside it still finds the old
    // position.
    internal_ = next;
    if (forward) startFired_ = true;
    first = false;
    if (next == to) return;
    cursor = next;
  }
}

bool SequenceCore::SpanForward(double from, double to, bool callbacks, bool includeStart) {
  const uint64_t v = version;
  for (size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (!item.tween) {
      if (!callbacks || !item.callback || item.at > to) continue;
      // A callback on an edge belongs to the span that ends there, so it does not fire again in
      // the next one.
      if (item.at > from || (includeStart && item.at == from)) {
        // Called through a copy, which stays alive even if the call destroys the item.
        auto call = item.callback;
        call();
        if (version != v || killed) return false;
      }
      continue;
    }
    // A tween that ends exactly at `from` is still driven, held at its full length.
    if (item.at > to || item.at + item.length < from) continue;
    Drive(*item.tween, std::clamp(to - item.at, 0.0, item.length), true, callbacks);
    if (version != v || killed) return false;
  }
  return true;
}

bool SequenceCore::SpanBackward(double from, double to, bool callbacks) {
  const uint64_t v = version;
  // Reverse order, so that where two tweens change the same thing the earlier one has the last
  // word, as rewinding needs.
  for (size_t i = items.size(); i-- > 0;) {
    Item& item = items[i];
    if (!item.tween) {
      if (!callbacks || !item.callback) continue;
      // The mirror of the forward rule: `to` is included and `from` is not.
      if (item.at >= to && item.at < from) {
        auto call = item.callback;
        call();
        if (version != v || killed) return false;
      }
      continue;
    }
    if (item.at >= from || item.at + item.length < to) continue;
    Drive(*item.tween, std::clamp(to - item.at, 0.0, item.length), false, callbacks);
    if (version != v || killed) return false;
  }
  return true;
}

void SequenceCore::Drive(TweenCore& tween, double local, bool forward, bool callbacks) {
  if (tween.LifeLost()) return;
  // The item's length includes the delay, but the tween's own time starts after it. With a delay
  // of 0.5, local 0.2 gives -0.3: going forward the tween is left alone, going backward it is put
  // at 0.
  const double t = local - tween.delay;
  if (forward) {
    if (t >= 0.0) tween.GotoForward(t, callbacks);
  } else {
    tween.GotoBackward(std::max(t, 0.0), callbacks);
  }
}

}  // namespace engine
