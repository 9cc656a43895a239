/*
 * Builds the animation shared by enemies and the boss: a guard idle, three attacks and three
 * damage reactions, each entered by a trigger plus a float index. BuildFighterAnimation makes the
 * controller first, then one override set per look that replaces only the attack clips.
 * EnemyAnimations caches the enemy version, and EnemySetFor picks a set from it by position.
 */
#include "content/enemies/EnemyAnimator.h"

#include "battle/EnemyType.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using Param = engine::AnimatorControllerParameterType;

namespace {

// SetControllable fires this many seconds before the attack ends, ahead of the return to Idle: at
// 0.97 in a 1 s clip.
constexpr float kClipEnd = 0.03f;

AnimationClip FighterAttack(const std::string& name, const FighterTiming& t) {
  AnimationClip clip(name, t.attackLength);
  clip.AddEvent(t.hit, "TriggerAttack");
  clip.AddEvent(t.final, "FinalAttack");
  clip.AddEvent(t.attackLength - kClipEnd, "SetControllable");
  return clip;
}

}  // namespace

// The events keep their order only if hit < final < attackLength - 0.03, so new timings have to
// respect that.
FighterAnimation BuildFighterAnimation(const std::string& name, const FighterTiming& timing,
                                       const std::vector<std::string>& looks) {
  auto c = std::make_shared<engine::AnimatorController>(name);
  c->AddParameter("isAttack", Param::Trigger);
  c->AddParameter("isDamage", Param::Trigger);
  // Both indexes start at 1, so a trigger raised before an index is set picks the first variant.
  c->AddParameter("attackIndex", Param::Float, 1.0f);
  c->AddParameter("damageIndex", Param::Float, 1.0f);
  // "Idle1": the guard stance of fighters.
  c->AddClip(AnimationClip("Idle1", 2.0f, true));
  for (int n = 1; n <= 3; ++n) {
    c->AddClip(FighterAttack("Attack" + std::to_string(n), timing));
    c->AddClip(AnimationClip("Damage" + std::to_string(n), timing.damageLength));
  }
  engine::AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.defaultState = "Idle";
  base.AddState("Idle", "Idle1");
  for (const char* kind : {"Attack", "Damage"}) {
    const std::string trigger = std::string("is") + kind;
    // Wrapping the literal in std::string compares text, not pointers. "Attack" yields the trigger
    // "isAttack" and the index "attackIndex".
    const std::string index =
        std::string(kind == std::string("Attack") ? "attack" : "damage") + "Index";
    for (int n = 1; n <= 3; ++n) {
      const std::string state = kind + std::to_string(n);
      base.AddState(state, state).AddTransition("Idle").SetExitTime(1.0f);
      auto& t = base.AddAnyStateTransition(state).AddCondition(AnimatorConditionMode::If, trigger);
      // Half-way bounds split the float index into three bands: below 1.5, 1.5 to 2.5, and above
      // 2.5. The outer bands are open, so 0 still gives variant 1 and 5 gives variant 3.
      if (n > 1) t.AddCondition(AnimatorConditionMode::Greater, index, n - 0.5f);
      if (n < 3) t.AddCondition(AnimatorConditionMode::Less, index, n + 0.5f);
    }
  }
  FighterAnimation out;
  for (const std::string& look : looks) {
    auto set = std::make_shared<engine::AnimatorOverrideController>(name + "_" + look, c);
    for (int n = 1; n <= 3; ++n) {
      const std::string attack = "Attack" + std::to_string(n);
      // The replacement, such as "Blade_Attack2", has the same timing as the clip it replaces, so
      // a look does not alter when a blow lands. Idle and damage clips are not overridden.
      set->SetOverride(attack, std::make_shared<const AnimationClip>(
                                   FighterAttack(look + "_" + attack, timing)));
    }
    out.sets.push_back(set);
  }
  out.controller = c;
  return out;
}

const FighterAnimation& EnemyAnimations() {
  static const FighterAnimation animation =
      BuildFighterAnimation("Enemy", FighterTiming{}, {"Barehand", "Blade", "Hammer", "Knife"});
  return animation;
}

std::shared_ptr<const engine::RuntimeAnimatorController> EnemySetFor(EnemyType type) {
  const auto& sets = EnemyAnimations().sets;
  // The positions follow the look list in EnemyAnimations (0 Barehand, 1 Blade, 2 Hammer, 3
  // Knife), so reordering that list means changing these cases too.
  switch (type) {
    case EnemyType::Enemy_Sword:
      return sets[1];
    case EnemyType::Enemy_Hammer:
      return sets[2];
    case EnemyType::Enemy_Knife:
      return sets[3];
    default:
      return sets[0];
  }
}
