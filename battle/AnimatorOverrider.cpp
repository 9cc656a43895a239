/*
 * Hands an override set to the animator it drives; when the animator or the set is missing it logs
 * an error under the component's name and changes nothing.
 */
#include "battle/AnimatorOverrider.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

void AnimatorOverrider::SetAnimators(std::shared_ptr<const engine::RuntimeAnimatorController> set) {
  engine::Animator* animator = playerAnim.get();
  if (!animator) {
    engine::Debug::LogError(name() + ": AnimatorOverrider has no animator to drive");
    return;
  }
  if (!set) {
    engine::Debug::LogError(name() + ": AnimatorOverrider was given no override set");
    return;
  }
  animator->SetRuntimeAnimatorController(std::move(set));
}
