/*
 * Assembles the boss from a stick rig, a weapon, a power label and a blood anchor, and registers
 * the builder under the boss name. BuildBoss adds the controller first, creates the parts, then
 * connects them to the controller's fields. The animation is built once and shared by the bosses
 * created later.
 */
#include "content/boss/BossTemplates.h"

#include "battle/AnimEvents_Boss.h"
#include "battle/AnimatorOverrider.h"
#include "battle/BossController.h"
#include "battle/RagdollTrigger.h"
#include "content/enemies/EnemyAnimator.h"
#include "content/hero/HeroEffects.h"
#include "content/hero/StickRig.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Palette.h"
#include "platform/render/StickFigure.h"
#include "platform/render/TextMesh.h"

using engine::GameObject;

namespace {

// The boss swings slower than an enemy, and its blow lands where its swing does.
const FighterAnimation& BossAnimations() {
  // The values are attack length, hit, final and damage length. The hit stays at 45% of the swing,
  // as in the default timing: 0.63 / 1.4 = 0.45. One look gives one set, so front() is valid.
  static const FighterAnimation animation =
      BuildFighterAnimation("Boss", FighterTiming{1.4f, 0.63f, 0.87f, 0.6f}, {"Club"});
  return animation;
}

GameObject* BuildBoss(engine::Transform* parent) {
  GameObject* root = GameObject::Create(boss_templates::kBoss, parent);
  auto* boss = root->AddComponent<BossController>();

  StickRigOptions options;
  options.color = engine::palette::kBoss;
  options.facing = -1.0f;
  options.mass = 20.0f;
  options.thickness = 0.2f;
  StickRig rig = BuildStickRig(root->transform(), options);
  rig.animator->SetRuntimeAnimatorController(BossAnimations().sets.front());
  rig.model->AddComponent<AnimEvents_Boss>();
  AddStickWeapon(rig, "Weapon", "Weapon_13", true);

  GameObject* label = GameObject::Create("PowerText", root->transform());
  // Offsets are in the root's unscaled units; the scale of 2.5 set at the end lifts this label to
  // 2.9 × 2.5 = 7.25 above the root.
  label->transform()->SetLocalPosition({0.0f, 2.9f, -0.3f});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->SetFontSize(0.55f);
  text->SetSortingOrder(30);
  GameObject* blood = GameObject::Create("FxBlood", root->transform());
  blood->transform()->SetLocalPosition({0.0f, 1.6f, -0.3f});

  boss->fxBloodTransform = blood;
  boss->fxBlood = hero_fx::kBlood;
  boss->ragdollTrigger = rig.ragdoll;
  boss->powerText = text;
  boss->anim = rig.animator;
  // The same set the animator was given above, so the list's first entry matches what is playing.
  boss->animatorOverrideControllers = {BossAnimations().sets.front()};
  boss->animatorOverrider = rig.overrider;
  root->transform()->SetLocalScale(glm::vec3(boss_templates::kScale));
  return root;
}

}  // namespace

void RegisterBossTemplates() { engine::Prefabs::Register(boss_templates::kBoss, BuildBoss); }
