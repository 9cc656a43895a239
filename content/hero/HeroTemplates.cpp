/*
 * Builds the battle hero prefab: a root with the pick collider, PlayerController and
 * SkinChangerStick, and beneath it a shared stick rig, the weapons, the armour pieces, a label and
 * the effect anchors. BuildHero makes the parts first and then wires them into the controller's
 * fields. The rig has to exist before the weapons and armour, since both hang from its model and
 * use its figure. Effects are handed over as names, which RegisterHeroEffects puts in the
 * registry.
 */
#include "content/hero/HeroTemplates.h"

#include <string>

#include "battle/AnimEvents_Player.h"
#include "battle/AnimatorOverrider.h"
#include "battle/PlayerController.h"
#include "battle/RagdollTrigger.h"
#include "battle/WeaponType.h"
#include "content/hero/HeroAnimator.h"
#include "content/hero/HeroEffects.h"
#include "content/hero/StickRig.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/SkinChangerStick.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Palette.h"
#include "platform/render/StickFigure.h"
#include "platform/render/TextMesh.h"

using engine::GameObject;

namespace {

// While dragged the hero hangs with its chest under the pointer, in front of the towers.
constexpr glm::vec3 kDragOffset{0.0f, -1.6f, -2.0f};
constexpr float kLabelHeight = 3.0f;
constexpr float kLabelSize = 0.9f;
constexpr float kHeroMass = 10.0f;

GameObject* Anchor(engine::Transform* parent, const char* name, glm::vec3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return go;
}

GameObject* BuildHero(engine::Transform* parent) {
  GameObject* root = GameObject::Create(hero_templates::kHero, parent);
  // Picking: deep in z, so the pointer meets it before the floor the hero stands in.
  auto* pick = root->AddComponent<engine::BoxCollider>();
  // Centred at 1.3 and 2.8 tall, the box reaches from y -0.1 to 2.7; its depth of 5 puts its near
  // face 2.5 units in front of the hero.
  pick->SetSize({1.4f, 2.8f, 5.0f});
  pick->SetCenter({0.0f, 1.3f, 0.0f});
  pick->SetIsTrigger(true);
  auto* hero = root->AddComponent<PlayerController>();
  auto* skin = root->AddComponent<SkinChangerStick>();

  StickRigOptions options;
  options.color = engine::palette::kHero;
  options.facing = 1.0f;
  options.mass = kHeroMass;
  options.torsoFirst = false;  // the death impulse throws the hero by its middle (limb 1)
  StickRig rig = BuildStickRig(root->transform(), options);
  const HeroAnimation& animation = HeroAnimations();
  // front() needs at least one normal set. It is the bare-hands one, which fits a hero who starts
  // with no weapon active.
  rig.animator->SetRuntimeAnimatorController(animation.normalSets.front());
  rig.ragdoll->naturalCollider = pick;
  rig.ragdoll->playerController = hero;

  auto* events = rig.model->AddComponent<AnimEvents_Player>();
  events->playerController = hero;
  // The order is a contract with the clips, which pass kFxSlash (0) or kFxImpact (1): slash must
  // stay first and impact second.
  events->ListFxAttack = {hero_fx::kSlash, hero_fx::kImpact};
  for (glm::vec3 at :
       {glm::vec3(1.1f, 1.3f, -0.3f), glm::vec3(1.8f, 1.0f, -0.3f), glm::vec3(2.6f, 1.0f, -0.3f)})
    events->ListFxPos.emplace_back(Anchor(root->transform(), "FxPos", at));

  // Slot i holds the weapon whose look is "Weapon_i". AddStickWeapon also appends its body to the
  // ragdoll's weapon list, so both lists share one index and must be filled in the same order.
  for (int i = 0; i < kWeaponCount; ++i) {
    const std::string look = "Weapon_" + std::to_string(i);
    hero->listWeapons.emplace_back(AddStickWeapon(rig, look, look, false));
  }
  // The piece with armorId id lands at index id of listArmors, as a set of one piece, so the loop
  // must run from 0 without gaps.
  for (int id = 0; id < hero_templates::kArmorCount; ++id) {
    GameObject* piece = GameObject::Create("Armor_" + std::to_string(id), rig.model->transform());
    auto* look = piece->AddComponent<StickArmorPiece>();
    look->figure = rig.figure;
    look->armorId = id;
    piece->SetActive(false);
    skin->listArmors.push_back(ArmorPieces{{piece}});
  }
  skin->dataTextureSkin = &DataTextureSkin::Standard();
  skin->playerRenderers = {rig.figure};

  GameObject* label = Anchor(root->transform(), "PowerText", {0.0f, kLabelHeight, -0.5f});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->SetFontSize(kLabelSize);
  text->SetSortingOrder(30);

  hero->offset = kDragOffset;
  // BuildStickRig uses the same two layer names to stop limbs colliding with floors, so a renamed
  // layer has to change in both places.
  hero->whatIsBlock = engine::LayerMask::GetMask("Floor", "FloorPlayer");
  hero->animator = rig.animator;
  hero->animatorOverrider = rig.overrider;
  hero->skinChanger = skin;
  hero->powerText = text;
  hero->ragdollTrigger = rig.ragdoll;
  hero->listOverrideAnimator = animation.normalSets;
  hero->listFinishOverrideAnimator = animation.finishSets;
  // The effect anchors hang from the root and not from the model, so they keep their place when
  // the limbs move.
  hero->fxBloodTransform = Anchor(root->transform(), "FxBlood", {0.0f, 1.6f, -0.3f});
  hero->fxBlood = hero_fx::kBlood;
  hero->fxLandingTransform = Anchor(root->transform(), "FxLanding", {0.0f, 0.05f, -0.2f});
  hero->fxLanding = hero_fx::kLanding;
  hero->fxHammerTransform = Anchor(root->transform(), "FxHammer", {1.2f, 0.1f, -0.3f});
  hero->fxHammer = hero_fx::kHammer;
  hero->fxGiantCharge = hero_fx::kGiantCharge;
  hero->fxGiantExplode = hero_fx::kGiantExplode;
  hero->fxGianTransform = Anchor(root->transform(), "FxGiant", {0.0f, 1.2f, -0.4f});
  return root;
}

}  // namespace

void RegisterHeroTemplates() {
  // BuildHero stores effect names, not objects, so these have to be registered before the hero
  // spawns one, not before he is built.
  RegisterHeroEffects();
  engine::Prefabs::Register(hero_templates::kHero, BuildHero);
}
