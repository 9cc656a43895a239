/*
 * Advances a list of registered animators by the frame's delta time. Each animator carries its own
 * index into the list, so leaving needs no search: its slot is nulled, and Compact closes the
 * gaps, at once or, during a walk, when the walk is over.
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
  animator->systemIndex_ = static_cast<int>(animators_.size());
  animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
  if (animator->system_ != this) return;
  int i = animator->systemIndex_;
  if (i >= 0 && i < static_cast<int>(animators_.size()) && animators_[i] == animator) {
    animators_[i] = nullptr;
    holes_ = true;
  }
  animator->system_ = nullptr;
  animator->systemIndex_ = -1;
  // Erasing during the walk would shift later animators under the loop's index, and one would miss
  // its frame.
  if (walking_ == 0) Compact();
}

int AnimatorSystem::animatorCount() const {
  return static_cast<int>(
      std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::AfterUpdate() {
  const float dt = engine_.clock().deltaTime;
  ++walking_;
  // Event handlers may switch animators on (appended, next frame) or off (nulled).
  const size_t n = animators_.size();
  // Walks by index because an append may reallocate the vector and invalidate iterators.
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(dt);
  --walking_;
  Compact();
}

void AnimatorSystem::Compact() {
  if (!holes_) return;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
  for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemIndex_ = static_cast<int>(i);
  holes_ = false;
}

}  // namespace engine
