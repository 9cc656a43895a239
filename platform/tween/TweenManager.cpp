/*
 * Stores tweens in numbered slots, carries out what their handles ask for and advances the due
 * ones once a frame. Adopt gives a new tween a slot, a frame stamp and a creation order, then
 * lists it through MarkDue for the walk in AfterUpdate. Controls that move a tween bump its
 * `version` first, so that a move they interrupt from a callback can stop. A kill only marks the
 * tween and queues its slot; Collect empties that queue when the outermost Busy scope closes.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenCore.h"

namespace engine {

TweenManager::TweenManager(Engine& engine)
    : engine_(engine), life_(std::make_shared<const int>(0)) {
  slots_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_));
}

TweenManager::~TweenManager() {
  // No freeing from here on: held callbacks die with their tweens.
  ++busy_;
  // Expires the tokens from LifeToken before the slots and their tweens are destroyed.
  life_.reset();
}

TweenManager::Busy::~Busy() {
  if (--m_.busy_ == 0 && !m_.graveyard_.empty()) m_.Collect();
}

// Neither figure falls below 1 or the live count: asking for 10 tweens while 30 are alive gives
// 30.
void TweenManager::SetCapacity(int tweeners, int sequences) {
  tweenerCapacity_ = std::max({1, tweeners, tweeners_});
  sequenceCapacity_ = std::max({1, sequences, sequences_});
  slots_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_));
  roots_.reserve(slots_.capacity());
}

// Raises by a quarter, at least by one: the 201st tween against a capacity of 200 gives max(201,
// 200 + 50) = 250.
void TweenManager::Grow(int& capacity, int count, const char* what) {
  if (count <= capacity) return;
  int old = capacity;
  capacity = std::max(count, old + std::max(1, old / 4));
  Debug::LogWarning(
      fmt::format("Tween capacity reached: {} raised from {} to {}. Set it ahead with SetCapacity.",
                  what, old, capacity));
}

TweenCore* TweenManager::Adopt(std::unique_ptr<TweenCore> core) {
  if (core->isSequence)
    Grow(sequenceCapacity_, ++sequences_, "sequences");
  else
    Grow(tweenerCapacity_, ++tweeners_, "tweens");
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.core = std::move(core);
  TweenCore* raw = slot.core.get();
  raw->slot = index;
  // Collect raises the slot's generation after freeing, so a handle on an earlier tween in this
  // slot no longer matches in Find.
  raw->generation = slot.generation;
  raw->createdFrame = engine_.clock().frameCount;
  raw->order = nextOrder_++;
  roots_.push_back(raw);
  MarkDue(*raw);
  return raw;
}

// A killed tween is hidden at once, though its core may sit in the slot until Collect.
TweenCore* TweenManager::Find(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  if (s.generation != generation || !s.core || s.core->killed) return nullptr;
  return s.core.get();
}

// Gate for the commands: a held tween is refused with a warning, and one whose target is gone is
// killed here without OnKill.
bool TweenManager::Usable(TweenCore& t, const char* what) {
  if (t.killed) return false;
  if (t.parent) {
    Debug::LogWarning(fmt::format("{}: this tween is inside a sequence, which drives it", what));
    return false;
  }
  if (t.LifeLost()) {
    KillNow(t, true);
    return false;
  }
  return true;
}

// Held tweens are spared, as their sequence still points to them.
void TweenManager::Finish(TweenCore& t) {
  if (!t.killed && t.complete && t.autoKill && !t.parent) KillNow(t, false);
}

void TweenManager::Play(TweenCore& t) {
  Busy busy(*this);
  if (Usable(t, "Play") && !t.complete) {
    t.playing = true;
    MarkDue(t);
  }
}

void TweenManager::Pause(TweenCore& t) {
  Busy busy(*this);
  // Only the flag changes. The next walk takes the tween off the due list; a Play before then
  // finds it still listed.
  if (Usable(t, "Pause")) t.playing = false;
}

void TweenManager::Rewind(TweenCore& t) {
  Busy busy(*this);
  if (!Usable(t, "Rewind")) return;
  ++t.version;
  t.Reset();
  t.delayElapsed = 0.0;
  t.playing = false;
}

void TweenManager::Restart(TweenCore& t) {
  Busy busy(*this);
  if (!Usable(t, "Restart")) return;
  ++t.version;
  t.Reset();
  t.delayElapsed = 0.0;
  t.playing = true;
  // Counts from the next frame, like a new tween.
  t.createdFrame = engine_.clock().frameCount;
  MarkDue(t);
}

void TweenManager::Complete(TweenCore& t, bool withCallbacks) {
  Busy busy(*this);
  // An endless tween has an infinite total duration, so there is no end to jump to.
  if (!Usable(t, "Complete") || t.Infinite() || t.complete) return;
  ++t.version;
  t.delayElapsed = t.delay;
  t.GotoForward(t.TotalDuration(), withCallbacks);
  Finish(t);
}

void TweenManager::Goto(TweenCore& t, double to, bool andPlay) {
  Busy busy(*this);
  if (!Usable(t, "Goto")) return;
  ++t.version;
  // An equal position counts as forward: Goto 0 on a tween still waiting at 0 ends its delay.
  if (to < t.Elapsed()) {
    t.GotoBackward(to, false);
  } else {
    t.delayElapsed = t.delay;
    t.GotoForward(to, false);
  }
  if (t.killed) return;
  t.playing = andPlay;
  Finish(t);
  if (andPlay) MarkDue(t);
}

void TweenManager::Kill(TweenCore& t, bool complete) {
  Busy busy(*this);
  if (!Usable(t, "Kill")) return;
  if (complete && !t.Infinite() && !t.complete) {
    ++t.version;
    t.delayElapsed = t.delay;
    t.GotoForward(t.TotalDuration(), false);
    Finish(t);
  }
  KillNow(t, false);
}

// `killed` is set before any callback, so a nested kill returns at once. `quiet` skips OnKill,
// which is how held tweens go, nested sequences included. The live counts drop now, the memory
// later.
void TweenManager::KillNow(TweenCore& t, bool quiet) {
  if (t.killed) return;
  Busy busy(*this);
  t.killed = true;
  ++t.version;
  if (t.isSequence)
    --sequences_;
  else
    --tweeners_;
  graveyard_.push_back(t.slot);
  if (t.isSequence)
    for (auto& item : static_cast<SequenceCore&>(t).items)
      if (item.tween) KillNow(*item.tween, true);
  if (!quiet && t.onKill) {
    // Calls a copy, so a callback that replaces the tween's OnKill does not destroy the function
    // being run.
    auto call = t.onKill;
    call();
  }
}

int TweenManager::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
  Busy busy(*this);
  // Matches first: killing runs callbacks that may add or kill tweens.
  std::vector<std::pair<uint32_t, uint32_t>> found;
  for (TweenCore* t : roots_)
    if (!t->killed && !t->parent && match(*t)) found.emplace_back(t->slot, t->generation);
  int killed = 0;
  // A callback from an earlier kill may have ended this one too; Find then gives null and it is
  // not counted.
  for (auto [slot, generation] : found)
    if (TweenCore* t = Find(slot, generation)) {
      Kill(*t, complete);
      ++killed;
    }
  return killed;
}

int TweenManager::CountWhere(const std::function<bool(const TweenCore&)>& match) const {
  int n = 0;
  for (TweenCore* t : roots_)
    if (!t->killed && !t->parent && match(*t)) ++n;
  return n;
}

// A negative `newDuration` keeps the old one. `createdFrame` is left alone, so unlike after
// Restart the tween may move in this same frame's walk.
void TweenManager::ChangeValues(TweenCore& t, const std::function<void()>& change,
                                double newDuration) {
  Busy busy(*this);
  if (!Usable(t, "ChangeValues")) return;
  ++t.version;
  change();
  if (newDuration >= 0.0) t.duration = newDuration;
  t.Reset();
  t.delayElapsed = 0.0;
  MarkDue(t);
}

void TweenManager::MarkDue(TweenCore& t) {
  if (t.listedDue || t.killed || t.parent || !t.playing || t.complete) return;
  t.listedDue = true;
  auto later = [](uint64_t order, const TweenCore* other) { return order < other->order; };
  if (!walking_) {
    due_.insert(std::upper_bound(due_.begin(), due_.end(), t.order, later), &t);
    return;
  }
  // Ahead of the walk (all listed there, in order) it is played this frame, as it would have
  // been in its place; behind it, from the next frame on.
  if (cursor_ < due_.size() && due_[cursor_] && due_[cursor_]->order < t.order) {
    // Entries before the cursor may be null, so the search starts past it. With orders 3, 5, 9 and
    // the cursor on 5, order 8 goes between 5 and 9, while order 2 is deferred.
    due_.insert(std::upper_bound(due_.begin() + static_cast<std::ptrdiff_t>(cursor_) + 1,
                                 due_.end(), t.order, later),
                &t);
  } else {
    deferred_.push_back(&t);
  }
}

void TweenManager::KillOrphansIfAnyFreed() {
  // Paused and kept tweens too: a dead target's tweens must not linger. Targets die only
  // with a freed object.
  const uint64_t freed = Object::FreedCount();
  if (freed == sweptFreed_) return;
  sweptFreed_ = freed;
  // Listed tweens are passed over, as the walk that follows makes the same check on them.
  for (size_t i = 0; i < roots_.size(); ++i) {
    TweenCore* t = roots_[i];
    if (!t->killed && !t->parent && !t->listedDue && t->LifeLost()) KillNow(*t, true);
  }
}

void TweenManager::AfterUpdate() {
  Busy busy(*this);
  const Clock& clock = engine_.clock();
  KillOrphansIfAnyFreed();
  walking_ = true;
  // Tweens made by callbacks during this walk are inserted ahead and skipped by the frame
  // check; those that stop playing leave the list.
  for (cursor_ = 0; cursor_ < due_.size(); ++cursor_) {
    TweenCore* t = due_[cursor_];
    bool keep = !t->killed && !t->parent;
    if (keep && t->LifeLost()) {
      KillNow(*t, true);
      keep = false;
    }
    if (keep && t->playing && !t->complete && t->createdFrame != clock.frameCount) {
      const double dt = t->unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
      // A zero step, as when the time scale is 0, moves nothing and leaves the tween listed.
      if (dt > 0.0) {
        t->Advance(dt);
        Finish(*t);
      }
    }
    // Callbacks may have paused, completed or killed it (and listed it again after that).
    if (keep && (t->killed || t->parent || !t->playing || t->complete)) keep = false;
    // Nulling instead of erasing keeps the cursor valid; the gaps are closed after the walk.
    if (!keep) {
      t->listedDue = false;
      due_[cursor_] = nullptr;
    }
  }
  walking_ = false;
  due_.erase(std::remove(due_.begin(), due_.end(), nullptr), due_.end());
  if (!deferred_.empty()) {
    std::vector<TweenCore*> late;
    late.swap(deferred_);
    for (TweenCore* t : late) {
      // Must be cleared first, or MarkDue would return at once. With `walking_` now false it
      // inserts in order, and drops those no longer playing.
      t->listedDue = false;
      MarkDue(*t);
    }
  }
}

// The raised `busy_` keeps a Busy scope opened by a destructor from entering here again; what it
// kills lands in `graveyard_` for another round. The lists are purged before the cores go, because
// `gone` reads through their pointers.
void TweenManager::Collect() {
  ++busy_;
  while (!graveyard_.empty()) {
    auto gone = [](TweenCore* t) { return t->killed || t->parent; };
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), gone), roots_.end());
    due_.erase(std::remove_if(due_.begin(), due_.end(), gone), due_.end());
    std::vector<uint32_t> dead;
    dead.swap(graveyard_);
    for (uint32_t index : dead) {
      Slot& slot = slots_[index];
      slot.core.reset();  // may run captured destructors that make or kill tweens
      ++slot.generation;
      free_.push_back(index);
    }
  }
  --busy_;
}

}  // namespace engine
