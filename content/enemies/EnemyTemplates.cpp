/*
 * Registers one template per enemy type, all made by BuildEnemy. LookOf chooses colour, weapon and
 * thickness for the type, and EnemySetFor chooses the matching attack animations. The builder then
 * creates the rig, label and blood anchor and connects them to the Enemy component, so a new type
 * may need a case in both choosers.
 */
#include "content/enemies/EnemyTemplates.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "battle/AnimEvents_Enemy.h"
#include "battle/AnimatorOverrider.h"
#include "battle/Enemy.h"
#include "battle/EnemyType.h"
#include "battle/RagdollTrigger.h"
#include "content/enemies/EnemyAnimator.h"
#include "content/hero/HeroEffects.h"
#include "content/hero/StickRig.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Palette.h"
#include "platform/render/StickFigure.h"
#include "platform/render/TextMesh.h"

using engine::GameObject;

namespace {

struct EnemyLook {
  glm::vec4 color;
  const char* weapon;  // a weapon look, or null for bare hands
  // Looks that give only a colour and a weapon get this thickness.
  float thickness = 0.17f;
};

// Types without a case get the common enemy colour and bare hands. The armed cases must agree with
// EnemySetFor, or a fighter would hold one weapon and swing in the style of another.
EnemyLook LookOf(EnemyType type) {
  using engine::color::Hex;
  namespace pal = engine::palette;
  switch (type) {
    case EnemyType::Enemy_Sword:
      return {pal::kEnemy, "Weapon_16"};
    case EnemyType::Enemy_Hammer:
      return {pal::kEnemy, "Weapon_10"};
    case EnemyType::Enemy_Knife:
      return {pal::kEnemy, "Weapon_5"};
    case EnemyType::FourHands:
      return {Hex(0x4A4163), nullptr, 0.21f};
    case EnemyType::Rainbow_Blue:
      return {Hex(0x3C9CFF), nullptr};
    case EnemyType::Rainbow_Green:
      return {Hex(0x45C25A), nullptr};
    case EnemyType::Rainbow_Purple:
      return {Hex(0x9B62E8), nullptr};
    case EnemyType::Rainbow_Orange:
      return {Hex(0xFF9D2E), nullptr};
    default:
      return {pal::kEnemy, nullptr};
  }
}

GameObject* BuildEnemy(engine::Transform* parent, EnemyType type) {
  // Read once up front, since it supplies both the rig options and the weapon choice further down.
  const EnemyLook look = LookOf(type);
  GameObject* root = GameObject::Create(ToString(type), parent);
  auto* enemy = root->AddComponent<Enemy>();
  enemy->enemyType = type;

  StickRigOptions options;
  options.color = look.color;
  options.facing = -1.0f;
  options.mass = 1.5f;  // light, so the death impulse throws it off the tower
  options.thickness = look.thickness;
  StickRig rig = BuildStickRig(root->transform(), options);
  rig.animator->SetRuntimeAnimatorController(EnemySetFor(type));
  rig.model->AddComponent<AnimEvents_Enemy>();
  // The weapon has to be attached before the renderer list is filled below, because that step
  // walks the ragdoll's weapon bodies.
  if (look.weapon) AddStickWeapon(rig, "Weapon", look.weapon, true);

  GameObject* label = GameObject::Create("PowerText", root->transform());
  label->transform()->SetLocalPosition({0.0f, 3.0f, -0.5f});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->SetFontSize(0.8f);
  text->SetSortingOrder(30);

  // The hero strikes from the left, so the blood sprays right.
  GameObject* blood = GameObject::Create("FxBlood", root->transform());
  blood->transform()->SetLocalPosition({0.0f, 1.6f, -0.3f});
  // The angles are in degrees and converted to radians for glm. The half turn about y reverses the
  // anchor's x and z directions.
  blood->transform()->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));

  // The figure comes first, followed by the renderer of each weapon body. Bodies without a
  // renderer are skipped, so the list holds no null entry from them.
  enemy->ListRenderer = {rig.figure};
  for (const auto& weapon : rig.ragdoll->weaponRigidbodies)
    if (auto* r = weapon->GetComponent<engine::Renderer>()) enemy->ListRenderer.emplace_back(r);
  enemy->fxBloodTransform = blood;
  enemy->fxBlood = hero_fx::kBlood;
  enemy->ragdollTrigger = rig.ragdoll;
  enemy->powerText = text;
  enemy->anim = rig.animator;
  // Holds the set already given to the animator, so the first entry is the one the enemy starts
  // with.
  enemy->animatorOverrideControllers = {EnemySetFor(type)};
  enemy->animatorOverrider = rig.overrider;
  return root;
}

}  // namespace

void RegisterEnemyTemplates() {
  // Casting the position to EnemyType relies on the enum values running from 0 without gaps, in
  // step with kEnemyTypeNames.
  for (int i = 0; i < static_cast<int>(kEnemyTypeNames.size()); ++i) {
    const auto type = static_cast<EnemyType>(i);
    // The type is captured by value because the builder runs after this loop variable is gone.
    engine::Prefabs::Register(
        ToString(type), [type](engine::Transform* parent) { return BuildEnemy(parent, type); });
  }
}
