#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
class RuntimeAnimatorController;
}  // namespace engine

// Swaps the override set a character's animator runs (weapon kinds, finishing moves, enemy
// looks). Sets of one base keep the running state, so a swap mid-fight changes only clips.
class AnimatorOverrider : public engine::Component {
 public:
  engine::Ref<engine::Animator> playerAnim;

  // A null set is refused with an error; the animator keeps what it runs.
  void SetAnimators(std::shared_ptr<const engine::RuntimeAnimatorController> set);
};
