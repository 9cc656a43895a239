/*
 * Answers clip lookups for a state machine that belongs to a base controller: the map of
 * replacements is tried first, and a miss goes on to the base, or gives null when there is none.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(
    std::string setName, std::shared_ptr<const AnimatorController> baseController)
    : name_(std::move(setName)), base_(std::move(baseController)) {}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::GetClip(
    const std::string& clipName) const {
  if (auto replacement = GetOverride(clipName)) return replacement;
  return base_ ? base_->GetClip(clipName) : nullptr;
}

void AnimatorOverrideController::SetOverride(const std::string& originalClip,
                                             std::shared_ptr<const AnimationClip> replacement) {
  // Null is never stored, so a null from GetOverride means there is no override, and
  // overridesCount counts real replacements.
  if (replacement)
    overrides_[originalClip] = std::move(replacement);
  else
    overrides_.erase(originalClip);
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::GetOverride(
    const std::string& originalClip) const {
  auto it = overrides_.find(originalClip);
  return it == overrides_.end() ? nullptr : it->second;
}

}  // namespace engine
