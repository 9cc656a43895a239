/*
 * Builds the castle's people, coins and room effects as named templates, with one animator
 * controller shared by the people. Each person's builder makes a root, has BuildFigure put the
 * collider, animator and drawn figure on it, then adds a behaviour and hands it those parts
 * through Wire. Behaviours refer to coins and effects by template name, not by pointer, so the
 * names must match those RegisterCastleTemplates registers.
 */
#include "content/castle/CastleTemplates.h"

#include <string>

#include "castle/CoinController.h"
#include "castle/CoinToCoin.h"
#include "castle/Customer.h"
#include "castle/CustomerCoin.h"
#include "castle/GirlBrothel.h"
#include "castle/PlayerBrothel.h"
#include "content/hero/HeroTemplates.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/SkinChangerStick.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteNames.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StickFigure.h"
#include "util/AutoDestructorFX.h"

namespace {
namespace ct = castle_templates;
namespace pal = engine::palette;
using engine::AnimatorConditionMode;
using engine::GameObject;
using Param = engine::AnimatorControllerParameterType;

constexpr int kDances = 8;
constexpr int kIdles = 7;
constexpr int kFigureSorting = 10;

// Each trigger's transition starts from any state, so a person can be grabbed or dropped whatever
// it is doing. Grab, Fall, Walk and the dances hold until another trigger arrives; Land and
// FallLand go back to Idle.
std::shared_ptr<const engine::AnimatorController> BuildAnimator() {
  auto c = std::make_shared<engine::AnimatorController>("Castle");
  for (const char* trigger :
       {"isGrab", "isGrabRelease", "isDance", "isFall", "isFallLand", "isWalking"})
    c->AddParameter(trigger, Param::Trigger);
  c->AddParameter("danceIndex", Param::Float);
  // Starts at 1 because the idle blend below has its first child at 1, not 0.
  c->AddParameter("idleIndex", Param::Float, 1.0f);
  c->AddClip(engine::AnimationClip("Idle", 2.0f, true));
  c->AddClip(engine::AnimationClip("Grab", 0.8f, true));
  // The event comes at the very start of the clip, so the effect shows as the feet touch; FallLand
  // carries no such event.
  c->AddClip(engine::AnimationClip("Land", 0.3f).AddEvent(0.02f, "PlayFxLanding"));
  // Each dance its own clip length, so two dances on one variant still differ in tempo.
  for (int i = 0; i < kDances; ++i)
    c->AddClip(engine::AnimationClip("Dance" + std::to_string(i), 0.8f + 0.1f * i, true));
  c->AddClip(engine::AnimationClip("Fall", 0.6f, true));
  c->AddClip(engine::AnimationClip("FallLand", 0.4f));
  c->AddClip(engine::AnimationClip("Walk", 0.9f, true));

  engine::AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.defaultState = "Idle";
  engine::AnimatorState& idle = base.AddState("Idle");
  for (int i = 1; i <= kIdles; ++i) idle.AddBlendChild("Idle", static_cast<float>(i));
  idle.blendParameter = "idleIndex";
  base.AddState("Grab", "Grab");
  // Exit time is a share of the clip, so 1.0 plays Land once through, then Idle follows without a
  // trigger.
  base.AddState("Land", "Land").AddTransition("Idle").SetExitTime(1.0f);
  for (int i = 0; i < kDances; ++i)
    base.AddState("Dance" + std::to_string(i), "Dance" + std::to_string(i));
  base.AddState("Fall", "Fall");
  base.AddState("FallLand", "FallLand").AddTransition("Idle").SetExitTime(1.0f);
  base.AddState("Walk", "Walk");
  base.AddAnyStateTransition("Grab").AddCondition(AnimatorConditionMode::If, "isGrab");
  base.AddAnyStateTransition("Land").AddCondition(AnimatorConditionMode::If, "isGrabRelease");
  // The index is a float, so each dance takes a window of half a step either side: 3 lies within
  // 2.5 to 3.5 for Dance3 and outside 1.5 to 2.5 for Dance2. Set the index before isDance is read,
  // or the old value picks the dance.
  for (int i = 0; i < kDances; ++i)
    base.AddAnyStateTransition("Dance" + std::to_string(i))
        .AddCondition(AnimatorConditionMode::If, "isDance")
        .AddCondition(AnimatorConditionMode::Greater, "danceIndex", i - 0.5f)
        .AddCondition(AnimatorConditionMode::Less, "danceIndex", i + 0.5f);
  base.AddAnyStateTransition("Fall").AddCondition(AnimatorConditionMode::If, "isFall");
  base.AddAnyStateTransition("FallLand").AddCondition(AnimatorConditionMode::If, "isFallLand");
  base.AddAnyStateTransition("Walk").AddCondition(AnimatorConditionMode::If, "isWalking");
  return c;
}

// The animated figure of a castle person on `root`: animator and stick figure on one object,
// a pick collider in front of the rooms.
struct Figure {
  engine::StickFigure* figure;
  engine::Animator* animator;
};
Figure BuildFigure(GameObject* root, glm::vec4 color, float facing) {
  root->transform()->SetLocalScale(glm::vec3(ct::kFigureScale));
  auto* pick = root->AddComponent<engine::BoxCollider>();
  // In the root's own space, so the 0.75 scale applies: 1.2 by 2.6 becomes 0.9 by 1.95 under an
  // unscaled parent. Centred at 1.25, the box reaches from just below the feet to 2.55.
  pick->SetSize({1.2f, 2.6f, 1.0f});
  pick->SetCenter({0.0f, 1.25f, 0.0f});
  pick->SetIsTrigger(true);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(CastleAnimator());
  auto* figure = root->AddComponent<engine::StickFigure>();
  figure->SetColor(color);
  figure->SetFacing(facing);
  figure->SetSortingOrder(kFigureSorting);
  figure->SetShadow(true);
  return {figure, animator};
}

// A template, so the three behaviours need only have these four fields under the same names, not a
// common base.
template <class T>
void Wire(T* d, const Figure& f, glm::vec3 offset) {
  d->animator = f.animator;
  d->figure = f.figure;
  d->whatIsBlock = engine::LayerMask::GetMask("Brothel");
  d->offset = offset;
}

GameObject* Anchor(engine::Transform* parent, const char* name, glm::vec3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return go;
}

GameObject* BuildHero(engine::Transform* parent) {
  GameObject* root = GameObject::Create(ct::kHero, parent);
  Figure f = BuildFigure(root, pal::kHero, 1.0f);
  auto* hero = root->AddComponent<PlayerBrothel>();
  Wire(hero, f, {0.0f, -2.5f, 0.0f});
  hero->scaleFactor = 1.25f;
  hero->fxLanding = ct::kFxLanding;
  hero->fxLandingTransform = Anchor(root->transform(), "FxLanding", {0, 0.05f, -0.2f})->transform();
  auto* skin = root->AddComponent<SkinChangerStick>();
  skin->dataTextureSkin = &DataTextureSkin::Standard();
  skin->playerRenderers = {f.figure};
  // Pieces are pushed in id order, so a piece's place in listArmors equals its armorId. All start
  // inactive, which leaves the hero bare until one is switched on.
  for (int id = 0; id < hero_templates::kArmorCount; ++id) {
    GameObject* piece = GameObject::Create("Armor_" + std::to_string(id), root->transform());
    auto* look = piece->AddComponent<StickArmorPiece>();
    look->figure = f.figure;
    look->armorId = id;
    piece->SetActive(false);
    skin->listArmors.push_back(ArmorPieces{{piece}});
  }
  hero->skinChanger = skin;
  return root;
}

GameObject* BuildGirl(engine::Transform* parent) {
  GameObject* root = GameObject::Create(ct::kGirl, parent);
  Figure f = BuildFigure(root, pal::kPrincess, 1.0f);
  f.figure->SetHat("flower");
  auto* girl = root->AddComponent<GirlBrothel>();
  Wire(girl, f, {0.0f, -2.0f, 0.0f});
  return root;
}

GameObject* BuildCustomer(engine::Transform* parent) {
  static constexpr glm::vec4 kColors[] = {pal::kEnemy,     pal::kBoss,    pal::kButtonOrange,
                                          pal::kGrassDark, pal::kInkSoft, pal::kGem};
  GameObject* root = GameObject::Create(ct::kCustomer, parent);
  // Colour and hat are drawn separately, six of each, giving 36 pairings. Both draws index their
  // arrays unchecked, relying on Range to leave out its upper bound.
  const int look = engine::Random::Range(0, static_cast<int>(std::size(kColors)));
  static const char* const kHats[] = {"cap", "tophat", "cowboy", "beanie", "", "party"};
  Figure f = BuildFigure(root, kColors[look], -1.0f);
  f.figure->SetHat(kHats[engine::Random::Range(0, static_cast<int>(std::size(kHats)))]);
  auto* customer = root->AddComponent<Customer>();
  Wire(customer, f, {0.0f, -1.5f, 0.0f});
  // Anchor heights are scaled with the figure: 2.8 ends up 2.1 above the customer's origin, and
  // 4.0 ends up 3.0.
  customer->coinSpawn = Anchor(root->transform(), "CoinSpawn", {0, 2.8f, -0.3f})->transform();
  customer->targetCoin = Anchor(root->transform(), "TargetCoin", {0, 4.0f, -0.3f})->transform();
  customer->customerCoinPrefab = ct::kCustomerCoin;
  customer->coinToCoinPrefab = ct::kCoinToCoin;
  return root;
}

engine::SpriteRenderer* CoinSprite(GameObject* go, float size) {
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::sprites::kCoin);
  sprite->SetSize({size, size});
  sprite->SetSortingOrder(40);
  return sprite;
}

// The lambda keeps the two pointers, not copies of the text, so name and preset must point to
// strings that outlive the registration, like the constants passed below.
void RegisterEffect(const char* name, const char* preset, bool loops, int sorting) {
  engine::Prefabs::Register(name, [name, preset, loops, sorting](engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    engine::ApplyParticlePreset(*ps, preset);
    ps->SetSortingOrder(sorting);
    // Either way the particle system leaves its object alone when it stops. One-shot effects get
    // AutoDestructorFX; a looping one runs until something else ends it.
    if (loops) {
      ps->settings().loop = true;
      ps->settings().stopAction = engine::ParticleStopAction::None;
    } else {
      ps->settings().stopAction = engine::ParticleStopAction::None;
      go->AddComponent<AutoDestructorFX>();
    }
    return go;
  });
}

}  // namespace

// Built on the first call and kept for the whole run; later calls return the same controller,
// const so that no figure changes it for the others.
std::shared_ptr<const engine::AnimatorController> CastleAnimator() {
  static const std::shared_ptr<const engine::AnimatorController> controller = BuildAnimator();
  return controller;
}

void RegisterCastleTemplates() {
  // Named before the builders are registered, because Wire finds the rooms' layer by this name
  // when it makes the mask.
  engine::LayerMask::SetLayerName(ct::kRoomLayer, "Brothel");
  engine::Prefabs::Register(ct::kHero, BuildHero);
  engine::Prefabs::Register(ct::kGirl, BuildGirl);
  engine::Prefabs::Register(ct::kCustomer, BuildCustomer);
  engine::Prefabs::Register(ct::kCoinFly, [](engine::Transform* parent) {
    GameObject* go = GameObject::Create(ct::kCoinFly, parent);
    CoinSprite(go, 0.9f);
    go->AddComponent<CoinController>();
    return go;
  });
  engine::Prefabs::Register(ct::kCoinToCoin, [](engine::Transform* parent) {
    GameObject* go = GameObject::Create(ct::kCoinToCoin, parent);
    // Since C++17 the right side of an assignment runs first, so the sprite is on the object
    // before CoinToCoin is added.
    go->AddComponent<CoinToCoin>()->spriteRenderer = CoinSprite(go, 1.0f);
    return go;
  });
  engine::Prefabs::Register(ct::kCustomerCoin, [](engine::Transform* parent) {
    GameObject* go = GameObject::Create(ct::kCustomerCoin, parent);
    go->AddComponent<CustomerCoin>()->spriteRenderer = CoinSprite(go, 0.5f);
    return go;
  });
  // Sorting orders fit around the figures' 10 and the coins' 40: dust (4) and sparkle (6) go
  // behind the people, the purchase burst (30) between people and coins, confetti (50) over both.
  RegisterEffect(ct::kFxPurchase, engine::particles::kChestOpen, false, 30);
  RegisterEffect(ct::kFxDecoration, engine::particles::kSparkle, true, 6);
  RegisterEffect(ct::kFxLanding, engine::particles::kLandingDust, false, 4);
  RegisterEffect(ct::kFxConfetti, engine::particles::kConfetti, false, 50);
}
