/*
 * Puts together the block figures: boxes for the bodies, flat pictures for hats, masks and pets.
 * Registration stores factory functions in engine::Prefabs, and a face or pet is built only when
 * its template is run with a parent. The shop's preview is built directly as a chain of named
 * bones, each a child of the one below it, and ends with a ShopSkinChangerSample that is handed
 * the parts it works on. Sizes of the face, hats and mask all derive from the one head size.
 */
#include "content/shop/BlockFigure.h"

#include <memory>
#include <string>

#include "content/shop/ItemModels.h"
#include "customisation/Character.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/Pet.h"
#include "customisation/ShopSkinChangerSample.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Palette.h"
#include "platform/render/ShapeRenderer.h"

namespace {
namespace pal = engine::palette;
using engine::GameObject;
using engine::Transform;

constexpr glm::vec4 kShirt = engine::color::Hex(0x3C9CFF);
constexpr glm::vec4 kTrousers = engine::color::Hex(0x3B3357);
// Changing it resizes the rest: the face lands at z -0.37, hats get radius 0.36 and the mask
// 0.396.
constexpr float kHead = 0.72f;  // the head cube's edge

// Adds a box either on a new child placed at `at`, or, with ownObject false, on the parent's own
// object. In the second case `name` and `at` are ignored, which lets a bone carry its box without
// an extra object.
engine::ShapeRenderer* Block(Transform* parent, const std::string& name, glm::vec3 at,
                             glm::vec3 size, glm::vec4 color, bool ownObject = true) {
  GameObject* go = ownObject ? GameObject::Create(name, parent) : parent->gameObject();
  if (ownObject) go->transform()->SetLocalPosition(at);
  auto* shape = go->AddComponent<engine::ShapeRenderer>();
  shape->SetShape(engine::ShapeKind::Box);
  shape->SetSize(size);
  shape->SetColor(color);
  shape->SetShading(0.35f);
  return shape;
}

// Built on the first call and then shared by the pets, so a change to it affects them all.
std::shared_ptr<const engine::AnimatorController> PetController() {
  static std::shared_ptr<const engine::AnimatorController> built = [] {
    using Param = engine::AnimatorControllerParameterType;
    auto c = std::make_shared<engine::AnimatorController>("Pet");
    c->AddParameter("Run", Param::Bool);
    c->AddParameter("Action", Param::Trigger);
    c->AddClip(engine::AnimationClip("Idle", 1.5f, true));
    c->AddClip(engine::AnimationClip("Run", 0.4f, true));
    c->AddClip(engine::AnimationClip("Action", 1.2f, false));
    engine::AnimatorControllerLayer& layer = c->AddLayer("Base Layer");
    layer.defaultState = "Idle";
    // Idle and Run follow the one bool: true leads to Run, false leads back.
    layer.AddState("Idle", "Idle")
        .AddTransition("Run")
        .AddCondition(engine::AnimatorConditionMode::If, "Run");
    layer.AddState("Run", "Run")
        .AddTransition("Idle")
        .AddCondition(engine::AnimatorConditionMode::IfNot, "Run");
    // There is no condition here, only the exit time: the 1.2 second clip plays through once and
    // then goes to Idle, from where a "Run" that is still set leads on to Run.
    layer.AddState("Action", "Action").AddTransition("Idle").SetExitTime(1.0f);
    // Reachable from any state, so an action can interrupt a run.
    layer.AddAnyStateTransition("Action").AddCondition(engine::AnimatorConditionMode::If, "Action");
    return c;
  }();
  return built;
}

// The root carries the tag, the mover and Pet, while a "Model" child carries the animator and the
// picture. Pet is added last, when that child already exists.
GameObject* BuildPet(Transform* parent, const std::string& look) {
  GameObject* root = GameObject::Create("Pet_" + look, parent);
  root->SetTag("Pet");
  auto* mover = root->AddComponent<engine::CharacterController>();
  mover->SetRadius(0.3f);
  mover->SetHeight(0.8f);
  GameObject* model = GameObject::Create("Model", root->transform());
  auto* animator = model->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(PetController());
  auto* picture = model->AddComponent<PetModel>();
  picture->look = look;
  // The picture reads its pose from this animator; without one it stays in its idle pose.
  picture->animator = animator;
  root->AddComponent<Pet>();
  return root;
}
}  // namespace

void RegisterBlockFigureTemplates() {
  // The face stands for the whole set: if it is registered, the pets were registered with it.
  if (engine::Prefabs::Has("Block/Face")) return;
  engine::Prefabs::Register("Block/Face", [](Transform* parent) {
    GameObject* face = GameObject::Create("Face", parent);
    // Just in front of the head's front face, so the face texture sits on it.
    face->transform()->SetLocalPosition({0.0f, -0.02f, -kHead * 0.5f - 0.01f});
    // A thin slab of about 0.62 by 0.50, on the face object itself, so it shares the offset set
    // above.
    Block(face->transform(), "Face", {}, {kHead * 0.86f, kHead * 0.7f, 0.02f}, pal::kSkinTone,
          false);
    return face;
  });
  // Each factory keeps its own copy of `look`, since it runs after the loop has ended.
  for (const std::string& look : DataTextureSkin::Standard().pets)
    engine::Prefabs::Register(Pet::TemplateName(look),
                              [look](Transform* parent) { return BuildPet(parent, look); });
}

// Positions are local to the parent bone, so heights add up: hips 0.75, torso 1.17, neck 1.53,
// head centre 1.91. Moving one bone moves all that hangs from it. The bone names form a path
// others look up, so they must stay as they are.
ShopSkinChangerSample* BuildShopPreviewModel(Transform* parent) {
  GameObject* root = GameObject::Create("ShopPreview", parent);
  GameObject* model = GameObject::Create("Model", root->transform());
  GameObject* armature = GameObject::Create("Armature", model->transform());
  // Hips with the legs, the torso with the arms, the neck, the head.
  GameObject* hips = GameObject::Create("body_d", armature->transform());
  hips->transform()->SetLocalPosition({0.0f, 0.75f, 0.0f});
  Block(hips->transform(), "Hips", {}, {0.7f, 0.25f, 0.4f}, kTrousers, false);
  // The legs reach down to 0.75 - 0.4 - 0.325 = 0.025, just above the root's origin.
  Block(hips->transform(), "LegL", {-0.19f, -0.4f, 0.0f}, {0.28f, 0.65f, 0.32f}, kTrousers);
  Block(hips->transform(), "LegR", {0.19f, -0.4f, 0.0f}, {0.28f, 0.65f, 0.32f}, kTrousers);
  GameObject* torso = GameObject::Create("body_u", hips->transform());
  torso->transform()->SetLocalPosition({0.0f, 0.42f, 0.0f});
  engine::ShapeRenderer* chest =
      Block(torso->transform(), "Chest", {}, {0.72f, 0.62f, 0.4f}, kShirt, false);
  // The chest's front face is at z -0.2; the badge is 0.02 thick about -0.21, so its back touches
  // that face and it shows in front.
  engine::ShapeRenderer* badge =
      Block(torso->transform(), "Badge", {0.0f, 0.02f, -0.21f}, {0.34f, 0.34f, 0.02f}, kShirt);
  Block(torso->transform(), "ArmL", {-0.47f, -0.05f, 0.0f}, {0.22f, 0.6f, 0.26f}, kShirt);
  Block(torso->transform(), "ArmR", {0.47f, -0.05f, 0.0f}, {0.22f, 0.6f, 0.26f}, kShirt);
  Block(torso->transform(), "HandL", {-0.47f, -0.42f, 0.0f}, {0.2f, 0.16f, 0.22f}, pal::kSkinTone);
  Block(torso->transform(), "HandR", {0.47f, -0.42f, 0.0f}, {0.2f, 0.16f, 0.22f}, pal::kSkinTone);
  GameObject* neck = GameObject::Create("neck", torso->transform());
  neck->transform()->SetLocalPosition({0.0f, 0.36f, 0.0f});
  GameObject* head = GameObject::Create("head", neck->transform());
  head->transform()->SetLocalPosition({0.0f, kHead * 0.5f + 0.02f, 0.0f});
  Block(head->transform(), "Head", {}, glm::vec3(kHead), pal::kSkinTone, false);
  // The hats, in id order, each drawn about the head's centre.
  const DataTextureSkin& looks = DataTextureSkin::Standard();
  // The index is the hat's id, in the child's name as well as in the list, so hats must be created
  // in list order.
  for (size_t i = 0; i < looks.Hats.size(); ++i) {
    GameObject* hat = GameObject::Create("Hat_" + std::to_string(i), head->transform());
    auto* picture = hat->AddComponent<HatModel>();
    picture->look = looks.Hats[i];
    picture->headRadius = kHead * 0.5f;
    hat->SetActive(false);
  }
  // The mask hangs from the root, not from the head bone, and gets no position here. Its radius is
  // a tenth larger than the head's half edge, so the helmet goes round the head.
  GameObject* mask = GameObject::Create("Mask", root->transform());
  auto* helmet = mask->AddComponent<MaskModel>();
  helmet->headRadius = kHead * 0.55f;
  mask->SetActive(false);

  GameObject* spot = GameObject::Create("PetSpot", root->transform());
  spot->transform()->SetLocalPosition({1.05f, 0.0f, -0.3f});

  auto* character = root->AddComponent<Character>();
  character->IsPlayer = true;
  auto* changer = root->AddComponent<ShopSkinChangerSample>();
  // The changer keeps a pointer to the table, which therefore has to outlive it.
  changer->dataTextureSkin = &looks;
  // Chest and badge go in as one entry; the arms have the same shirt colour but are not in the
  // list.
  changer->renderers.push_back(BlockRenderer{{chest, badge}});
  changer->mask = mask;
  changer->transPets = spot->transform();
  // Repeats the spot's local position above; change the two together.
  changer->petOffset = {1.05f, 0.0f, -0.3f};
  // Switched off last, once everything is wired.
  root->SetActive(false);
  return changer;
}
