#pragma once

#include <memory>
#include <vector>

namespace engine {
class AnimatorController;
class RuntimeAnimatorController;
}  // namespace engine

// The hero's animation: one state machine and the override sets that swap its attack clips by
// weapon kind ([0] bare hands, [1] knife, [2] hammer, [3] axe and sword), for ordinary fights
// and for finishing moves. Built once; the data never changes.
//
// What the fights rely on: every attack clip calls TriggerAttack before FinalAttack and ends
// with SetControllable; the boss combo calls TriggerAttack three times before FinalAttack;
// "isGetItem" ends with SetControllable; "isSlashBonus" calls OpenChest and ends with
// SetControllable; "isOpenChest" calls OpenChest; neither of those two nor the damage clips
// call TriggerAttack or FinalAttack; landings call PlayFxLanding, hammer blows PlayFxHammer.
struct HeroAnimation {
  std::shared_ptr<const engine::AnimatorController> controller;
  std::vector<std::shared_ptr<const engine::RuntimeAnimatorController>> normalSets;
  std::vector<std::shared_ptr<const engine::RuntimeAnimatorController>> finishSets;
};

const HeroAnimation& HeroAnimations();

// Effect numbers the hero's clips pass to TriggerFxAttack.
inline constexpr int kFxSlash = 0;
inline constexpr int kFxImpact = 1;
