#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorController;
struct AnimationClip;

// An override set: the base controller's state machine with some clips replaced, looked up
// by the base clip's name. Swapping one override set for another of the same base keeps the
// animator's state and parameters; the playing state just continues with the new clip.
class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController() = default;
  AnimatorOverrideController(std::string setName,
                             std::shared_ptr<const AnimatorController> baseController);

  const std::string& name() const override { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const AnimatorController* controller() const override { return base_.get(); }
  std::shared_ptr<const AnimationClip> GetClip(const std::string& clipName) const override;

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
    return base_;
  }
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> baseController) {
    base_ = std::move(baseController);
  }

  // Plays `replacement` wherever the base plays `originalClip`; null removes the override.
  void SetOverride(const std::string& originalClip,
                   std::shared_ptr<const AnimationClip> replacement);
  std::shared_ptr<const AnimationClip> GetOverride(const std::string& originalClip) const;
  int overridesCount() const { return static_cast<int>(overrides_.size()); }

 private:
  std::string name_;
  std::shared_ptr<const AnimatorController> base_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> overrides_;
};

}  // namespace engine
