/*
 * Builds the hero's animation controller and two override sets per weapon style, one with normal
 * attacks and one with a finishing blow. The clip helpers place timed events that call methods by
 * name, and the transition helpers connect triggers to states. Build adds parameters, clips,
 * states and transitions in that order, then makes the override sets on top of the finished
 * controller. HeroAnimations builds it all once and hands out the same object afterwards.
 */
#include "content/hero/HeroAnimator.h"

#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using Param = engine::AnimatorControllerParameterType;

namespace {

// Seconds. The hit lands where the figure's swing does (45% into an attack).
constexpr float kAttackLength = 1.0f;
constexpr float kAttackHit = 0.45f;
// Must stay later than the hit and earlier than SetControllable at 0.97, so that an attack lands,
// finishes and then returns control.
constexpr float kAttackFinal = 0.62f;
constexpr float kClipEnd = 0.03f;  // SetControllable sits this far before a clip's end
constexpr float kFinishLength = 1.2f;
// The slam falls at 0.74 of 1.2 s, about 62% into the clip, later than the 45% of a normal attack.
constexpr float kFinishSlam = 0.74f;
constexpr float kFinishFinal = 0.84f;
constexpr float kComboLength = 2.4f;
// The hits are 0.52 s apart, and the closing event at 2.09 comes 0.79 s after the last of them.
constexpr float kComboHits[] = {0.26f, 0.78f, 1.30f};
constexpr float kComboFinal = 2.09f;

// The position is the style number: it indexes the override sets, and kHammerStyle must point at
// "Hammer". The enemy looks are listed in another order, so the two numberings cannot be swapped.
const char* const kWeaponStyles[] = {"Barehand", "Knife", "Hammer", "Blade"};
constexpr int kHammerStyle = 2;

// Three or four events may share the hit time. The effects are added ahead of TriggerAttack, and a
// hammer adds one more effect.
AnimationClip AttackClip(const std::string& name, bool hammer) {
  AnimationClip clip(name, kAttackLength);
  clip.AddEvent(kAttackHit, "TriggerFxAttack", 0);
  if (hammer) clip.AddEvent(kAttackHit, "PlayFxHammer");
  clip.AddEvent(kAttackHit, "TriggerAttack");
  clip.AddEvent(kAttackFinal, "FinalAttack");
  clip.AddEvent(kAttackLength - kClipEnd, "SetControllable");
  return clip;
}

// Has the same closing sequence as a normal attack, but adds the landing effect and passes 1
// instead of 0 to TriggerFxAttack.
AnimationClip FinishClip(const std::string& name, bool hammer) {
  AnimationClip clip(name, kFinishLength);
  clip.AddEvent(kFinishSlam, "PlayFxLanding");
  clip.AddEvent(kFinishSlam, "TriggerFxAttack", 1);
  if (hammer) clip.AddEvent(kFinishSlam, "PlayFxHammer");
  clip.AddEvent(kFinishSlam, "TriggerAttack");
  clip.AddEvent(kFinishFinal, "FinalAttack");
  clip.AddEvent(kFinishLength - kClipEnd, "SetControllable");
  return clip;
}

// TriggerAttack fires three times, at 0.26, 0.78 and 1.30, but FinalAttack only once, so a handler
// must accept several blows before the attack is over.
AnimationClip ComboClip() {
  AnimationClip clip("BossCombo", kComboLength);
  for (float hit : kComboHits) {
    clip.AddEvent(hit, "TriggerFxAttack", 0);
    clip.AddEvent(hit, "TriggerAttack");
  }
  clip.AddEvent(kComboFinal, "PlayFxLanding");
  clip.AddEvent(kComboFinal, "TriggerFxAttack", 1);
  clip.AddEvent(kComboFinal, "FinalAttack");
  clip.AddEvent(kComboLength - kClipEnd, "SetControllable");
  return clip;
}

// A state left at the end of its clip for Idle.
engine::AnimatorState& OneShot(engine::AnimatorControllerLayer& layer, const std::string& state) {
  // The state and its clip share one name, so a clip of that name must be added to the controller
  // as well.
  engine::AnimatorState& s = layer.AddState(state, state);
  s.AddTransition("Idle").SetExitTime(1.0f);
  return s;
}

// Any state goes to `state` on `trigger`, and with a float index for the numbered variants.
void OnTrigger(engine::AnimatorControllerLayer& layer, const std::string& state,
               const std::string& trigger) {
  layer.AddAnyStateTransition(state).AddCondition(AnimatorConditionMode::If, trigger);
}

void OnIndexedTrigger(engine::AnimatorControllerLayer& layer, const std::string& state,
                      const std::string& trigger, const std::string& index) {
  // Each variant tests the trigger and its own band of the index. An index of 2 fails "below 1.5"
  // for the first, passes 1.5 to 2.5 for the second and fails "above 2.5" for the third, so one
  // transition fits.
  for (int n = 1; n <= 3; ++n) {
    auto& t = layer.AddAnyStateTransition(state + std::to_string(n))
                  .AddCondition(AnimatorConditionMode::If, trigger);
    if (n > 1) t.AddCondition(AnimatorConditionMode::Greater, index, n - 0.5f);
    if (n < 3) t.AddCondition(AnimatorConditionMode::Less, index, n + 0.5f);
  }
}

HeroAnimation Build() {
  auto c = std::make_shared<engine::AnimatorController>("Hero");
  for (const char* trigger :
       {"isGrab", "isGrabRelease", "isAttack", "isDamage", "isWin", "isOpenChest", "isSlashBonus",
        "isGetItem", "isChangeSize", "isBossCombo"})
    c->AddParameter(trigger, Param::Trigger);
  // Starting at 1 makes the first variant the default until an index is set.
  c->AddParameter("attackIndex", Param::Float, 1.0f);
  c->AddParameter("damageIndex", Param::Float, 1.0f);
  c->AddParameter("isRunning", Param::Bool);

  c->AddClip(AnimationClip("Idle", 2.0f, true));
  c->AddClip(AnimationClip("Grab", 0.8f, true));
  c->AddClip(AnimationClip("Land", 0.3f).AddEvent(0.02f, "PlayFxLanding"));
  for (int n = 1; n <= 3; ++n) {
    // These plain clips mainly give the attack states their names to override: each set made below
    // replaces all three.
    c->AddClip(AttackClip("Attack" + std::to_string(n), false));
    c->AddClip(AnimationClip("Damage" + std::to_string(n), 0.5f));
  }
  c->AddClip(ComboClip());
  c->AddClip(AnimationClip("Win", 1.0f, true));
  c->AddClip(AnimationClip("OpenChest", 1.0f).AddEvent(0.45f, "OpenChest"));
  // OpenChest at 0.46 falls between the two slash effects at 0.45 and 0.55, and control returns at
  // 0.97.
  c->AddClip(AnimationClip("SlashBonus", 1.0f)
                 .AddEvent(0.45f, "TriggerFxAttackPos1", 0)
                 .AddEvent(0.46f, "OpenChest")
                 .AddEvent(0.55f, "TriggerFxAttackPos2", 0)
                 .AddEvent(1.0f - kClipEnd, "SetControllable"));
  c->AddClip(AnimationClip("GetItem", 0.8f).AddEvent(0.8f - kClipEnd, "SetControllable"));
  c->AddClip(AnimationClip("ChangeSize", 0.6f, true));
  c->AddClip(AnimationClip("Run", 0.5f, true));

  engine::AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.defaultState = "Idle";
  engine::AnimatorState& idle = base.AddState("Idle", "Idle");
  // Grab has no exit of its own and its clip loops, so the hero stays in it until some trigger
  // moves it on. Win and ChangeSize work the same way.
  base.AddState("Grab", "Grab");
  OneShot(base, "Land");
  for (int n = 1; n <= 3; ++n) {
    OneShot(base, "Attack" + std::to_string(n));
    OneShot(base, "Damage" + std::to_string(n));
  }
  OneShot(base, "BossCombo");
  base.AddState("Win", "Win");
  OneShot(base, "OpenChest");
  OneShot(base, "SlashBonus");
  OneShot(base, "GetItem");
  base.AddState("ChangeSize", "ChangeSize");
  engine::AnimatorState& run = base.AddState("Run", "Run");
  // Run is entered only from Idle, so a hero told to run during an attack first finishes the clip,
  // returns to Idle and then runs.
  idle.AddTransition("Run").AddCondition(AnimatorConditionMode::If, "isRunning");
  run.AddTransition("Idle").AddCondition(AnimatorConditionMode::IfNot, "isRunning");

  // The grab and its release come first: a drop that starts a fight sets the release and
  // the fight's trigger in one frame, and the fight's clip must be the one that stays.
  OnTrigger(base, "Grab", "isGrab");
  OnTrigger(base, "Land", "isGrabRelease");
  OnIndexedTrigger(base, "Attack", "isAttack", "attackIndex");
  OnIndexedTrigger(base, "Damage", "isDamage", "damageIndex");
  OnTrigger(base, "BossCombo", "isBossCombo");
  OnTrigger(base, "Win", "isWin");
  OnTrigger(base, "OpenChest", "isOpenChest");
  OnTrigger(base, "SlashBonus", "isSlashBonus");
  OnTrigger(base, "GetItem", "isGetItem");
  OnTrigger(base, "ChangeSize", "isChangeSize");

  HeroAnimation out;
  // The bound must equal the number of weapon styles above.
  for (int style = 0; style < 4; ++style) {
    const std::string w = kWeaponStyles[style];
    const bool hammer = style == kHammerStyle;
    auto normal = std::make_shared<engine::AnimatorOverrideController>(w, c);
    auto finish = std::make_shared<engine::AnimatorOverrideController>(w + "_Finish", c);
    // One finishing clip fills all three attack slots, so the finish looks the same whatever
    // attackIndex holds.
    auto finishClip = std::make_shared<const AnimationClip>(FinishClip(w + "_Finish", hammer));
    for (int n = 1; n <= 3; ++n) {
      const std::string attack = "Attack" + std::to_string(n);
      // Named after style and slot, such as "Knife_Attack2". States without an override keep the
      // base controller's clip.
      normal->SetOverride(
          attack, std::make_shared<const AnimationClip>(AttackClip(w + "_" + attack, hammer)));
      finish->SetOverride(attack, finishClip);
    }
    // Both lists grow together, so the same index gives the normal and finishing set of one
    // weapon: index 2 is the hammer in either.
    out.normalSets.push_back(normal);
    out.finishSets.push_back(finish);
  }
  out.controller = c;
  return out;
}

}  // namespace

const HeroAnimation& HeroAnimations() {
  // Initialised on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const HeroAnimation animation = Build();
  return animation;
}
