#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimatorController;
class RuntimeAnimatorController;
}  // namespace engine

enum class EnemyType;

// A fighter's animation (enemies and the boss): it waits on guard, takes a hit ("isDamage"
// with "damageIndex" 1–3) and attacks ("isAttack" with "attackIndex" 1–3). Every attack clip
// calls TriggerAttack as the blow lands and FinalAttack after it, then SetControllable.
struct FighterAnimation {
  std::shared_ptr<const engine::AnimatorController> controller;
  // One override set per look; a fighter's template puts its own first.
  std::vector<std::shared_ptr<const engine::RuntimeAnimatorController>> sets;
};

struct FighterTiming {
  float attackLength = 1.0f;
  float hit = 0.45f;
  float final = 0.62f;
  float damageLength = 0.5f;
};

FighterAnimation BuildFighterAnimation(const std::string& name, const FighterTiming& timing,
                                       const std::vector<std::string>& looks);

// The enemies' animation; sets by weapon look: "Barehand", "Blade", "Hammer", "Knife".
const FighterAnimation& EnemyAnimations();
// The override set an enemy of this type starts with.
std::shared_ptr<const engine::RuntimeAnimatorController> EnemySetFor(EnemyType type);
