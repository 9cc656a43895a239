#pragma once

#include <memory>
#include <string>

namespace engine {

class AnimatorController;
struct AnimationClip;

// What an Animator runs: a controller, or an override set that swaps some of a controller's
// clips for others.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  virtual const std::string& name() const = 0;
  // The state machine; null for an override set with nothing to override.
  virtual const AnimatorController* controller() const = 0;
  // The clip played where the state machine names `clipName`, overrides applied.
  virtual std::shared_ptr<const AnimationClip> GetClip(const std::string& clipName) const = 0;
};

}  // namespace engine
