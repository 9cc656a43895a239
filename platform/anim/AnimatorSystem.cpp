/*
 * Steps the awake animators once per frame in registration order and keeps account of the sleeping
 * ones. animators_ and order_ run in parallel, sorted by rising number, so a place is found by
 * binary search. During a walk entries are added or nulled but not removed; Compact closes the
 * gaps afterwards. A sleeper's debt is elapsed_ minus its sleptAt_.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {}

void AnimatorSystem::Register(Animator* animator) {
  if (animator->system_ == this) return;
  animator->system_ = this;
  animator->systemOrder_ = nextOrder_++;
  animator->asleep_ = false;
  animators_.push_back(animator);
  order_.push_back(animator->systemOrder_);
}

// A sleeping animator has no pointer in the list, so only the count changes. During a walk the
// nulled slot stays, since removing it would shift entries under cursor_.
void AnimatorSystem::Unregister(Animator* animator) {
  if (animator->system_ != this) return;
  if (animator->asleep_) {
    animator->asleep_ = false;
    --sleeping_;
  } else {
    auto it = std::lower_bound(order_.begin(), order_.end(), animator->systemOrder_);
    size_t i = static_cast<size_t>(it - order_.begin());
    if (i < animators_.size() && animators_[i] == animator) {
      animators_[i] = nullptr;
      holes_ = true;
    }
  }
  animator->system_ = nullptr;
  animator->systemOrder_ = 0;
  if (walking_ == 0) Compact();
}

int AnimatorSystem::animatorCount() const {
  return sleeping_ + static_cast<int>(std::count_if(animators_.begin(), animators_.end(),
                                                    [](Animator* a) { return a; }));
}

void AnimatorSystem::AfterUpdate() {
  const float dt = engine_.clock().deltaTime;
  frameDt_ = dt > 0.0f ? static_cast<double>(dt) : 0.0;
  elapsed_ += frameDt_;
  ++walking_;
  walkEnd_ = nextOrder_;
  // Event handlers may switch animators on (appended, next frame), off (nulled) or wake
  // sleeping ones (put back in their place: played this frame if the walk has not passed it).
  for (cursor_ = 0; cursor_ < animators_.size() && order_[cursor_] < walkEnd_; ++cursor_) {
    Animator* a = animators_[cursor_];
    if (!a) continue;
    a->Advance(dt);
    // Advance can end with this animator switched off and its slot nulled, so the slot is compared
    // before a is used again.
    if (animators_[cursor_] == a && a->Coasting()) Sleep(*a);
  }
  --walking_;
  Compact();
}

void AnimatorSystem::Sleep(Animator& animator) {
  animators_[cursor_] = nullptr;
  holes_ = true;
  animator.asleep_ = true;
  animator.sleptAt_ = elapsed_;
  ++sleeping_;
}

double AnimatorSystem::SleptFor(const Animator& animator) const {
  if (!animator.asleep_) return 0.0;
  // While walking, one the walk has not reached yet is still due this frame's step.
  const bool passed =
      walking_ == 0 || cursor_ >= animators_.size() || animator.systemOrder_ < order_[cursor_];
  // With sleptAt_ 2.0 and a 0.5 step, elapsed_ is 2.5: an animator already passed owes 0.5, one
  // not yet reached owes 0, because Advance will still give it the step.
  return (passed ? elapsed_ : elapsed_ - frameDt_) - animator.sleptAt_;
}

void AnimatorSystem::Wake(Animator& animator) {
  if (!animator.asleep_ || animator.system_ != this) return;
  // Must precede clearing asleep_, as SleptFor returns 0 for an awake animator.
  animator.AddSleep(SleptFor(animator));
  animator.asleep_ = false;
  --sleeping_;
  auto it = std::lower_bound(order_.begin(), order_.end(), animator.systemOrder_);
  const size_t i = static_cast<size_t>(it - order_.begin());
  // The place it left in this walk is still there.
  if (i < animators_.size() && order_[i] == animator.systemOrder_ && !animators_[i]) {
    animators_[i] = &animator;
    return;
  }
  // Inserting at or before cursor_ pushes the current animator one place up; unless cursor_
  // follows, it would be advanced twice.
  if (walking_ > 0 && i <= cursor_ && cursor_ < animators_.size()) ++cursor_;
  animators_.insert(animators_.begin() + static_cast<std::ptrdiff_t>(i), &animator);
  order_.insert(it, animator.systemOrder_);
}

void AnimatorSystem::Compact() {
  if (!holes_) return;
  size_t out = 0;
  for (size_t i = 0; i < animators_.size(); ++i) {
    if (!animators_[i]) continue;
    animators_[out] = animators_[i];
    order_[out] = order_[i];
    ++out;
  }
  animators_.resize(out);
  order_.resize(out);
  holes_ = false;
}

}  // namespace engine
