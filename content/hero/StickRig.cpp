#include "content/hero/StickRig.h"

#include <array>

#include "battle/AnimatorOverrider.h"
#include "battle/RagdollTrigger.h"
#include "content/hero/StickWeapon.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/StickFigure.h"

using engine::StickBone;

namespace {

constexpr int kLimbLayer = 2;  // "Ignore Raycast"

struct LimbSpec {
  StickBone bone;
  const char* name;
  float massShare;
  int parent;  // index in kLimbs of the limb it hangs from; -1 for the torso
  // A body of its own; else it rides rigidly on its parent's (the figure still reads it).
  bool body;
};

// Torso first; children after their parents. Three bodies joined at the hips keep a limp fighter
// cheap enough for a level of them to fall at thousands of times real time (each joint is most
// of a body's cost); head and arms ride on the torso, shins on their thighs, and the arms keep
// the pose they had when the body went limp.
constexpr std::array<LimbSpec, engine::kStickBoneCount> kLimbs{{
    {StickBone::Torso, "Torso", 0.62f, -1, true},
    {StickBone::Head, "Head", 0.0f, 0, false},
    {StickBone::UpperArmFront, "UpperArmFront", 0.0f, 0, false},
    {StickBone::ForearmFront, "ForearmFront", 0.0f, 2, false},
    {StickBone::UpperArmBack, "UpperArmBack", 0.0f, 0, false},
    {StickBone::ForearmBack, "ForearmBack", 0.0f, 4, false},
    {StickBone::ThighFront, "ThighFront", 0.19f, 0, true},
    {StickBone::ShinFront, "ShinFront", 0.0f, 6, false},
    {StickBone::ThighBack, "ThighBack", 0.19f, 0, true},
    {StickBone::ShinBack, "ShinBack", 0.0f, 8, false},
}};

}  // namespace

StickRig BuildStickRig(engine::Transform* parent, const StickRigOptions& options) {
  engine::Physics::IgnoreLayerCollision(kLimbLayer, kLimbLayer);
  // A floor's collider fills the whole floor for the drag ray, and an emptied floor goes back
  // to "Default": a body gone limp inside one falls through it, off the tower, instead of
  // being shot out of it.
  engine::Physics::IgnoreLayerCollision(kLimbLayer, 0);
  for (const char* floorLayer : {"Floor", "FloorPlayer"})
    if (int layer = engine::LayerMask::NameToLayer(floorLayer); layer >= 0)
      engine::Physics::IgnoreLayerCollision(kLimbLayer, layer);
  StickRig rig;
  rig.model = engine::GameObject::Create("Model", parent);
  rig.animator = rig.model->AddComponent<engine::Animator>();
  rig.overrider = rig.model->AddComponent<AnimatorOverrider>();
  rig.overrider->playerAnim = rig.animator;
  rig.figure = rig.model->AddComponent<engine::StickFigure>();
  rig.figure->SetColor(options.color);
  rig.figure->SetFacing(options.facing);
  rig.figure->SetThickness(options.thickness);
  PoseFromClips(rig.figure, rig.animator);
  rig.ragdoll = rig.model->AddComponent<RagdollTrigger>();
  rig.ragdoll->anim = rig.animator;
  rig.ragdoll->figure = rig.figure;

  std::array<engine::BonePlacement, engine::kStickBoneCount> place;
  std::array<engine::GameObject*, engine::kStickBoneCount> limbs{};
  std::array<engine::Rigidbody*, engine::kStickBoneCount> bodies{};
  for (size_t i = 0; i < kLimbs.size(); ++i)
    place[i] = rig.figure->GetBonePlacement(kLimbs[i].bone);
  for (size_t i = 0; i < kLimbs.size(); ++i) {
    const LimbSpec& spec = kLimbs[i];
    engine::Transform* holder =
        spec.body ? rig.model->transform() : limbs[spec.parent]->transform();
    engine::GameObject* limb = engine::GameObject::Create(std::string("Limb_") + spec.name, holder);
    limbs[i] = limb;
    limb->SetLayer(kLimbLayer);
    limb->transform()->SetPosition(place[i].center);
    limb->transform()->SetRotation(place[i].rotation);
    rig.figure->SetRagdollBone(spec.bone, limb->transform());
    rig.ragdoll->posedLimbs.push_back({limb, spec.bone});
    if (!spec.body) continue;
    // The body's capsule runs from its near joint to the far end of the limb riding on it.
    glm::vec3 nearEnd = place[i].center + place[i].rotation * glm::vec3(0, place[i].length / 2, 0);
    glm::vec3 farEnd = place[i].center - place[i].rotation * glm::vec3(0, place[i].length / 2, 0);
    for (size_t r = 0; r < kLimbs.size(); ++r)
      if (!kLimbs[r].body && kLimbs[r].parent == static_cast<int>(i) &&
          kLimbs[r].bone != StickBone::Head)
        farEnd = place[r].center - place[r].rotation * glm::vec3(0, place[r].length / 2, 0);
    auto* capsule = limb->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(std::max(place[i].radius, 0.08f));
    capsule->SetHeight(glm::length(nearEnd - farEnd) + capsule->radius());
    capsule->SetCenter(limb->transform()->InverseTransformPoint((nearEnd + farEnd) * 0.5f));
    capsule->SetIsTrigger(true);
    auto* body = limb->AddComponent<engine::Rigidbody>();
    body->SetMass(options.mass * spec.massShare);
    body->SetIsKinematic(true);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.8f);
    bodies[i] = body;
    rig.ragdoll->limbColliders.push_back(capsule);
    if (spec.parent < 0) continue;
    auto* joint = limb->AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(bodies[spec.parent]);
    joint->SetAnchor(limb->transform()->InverseTransformPoint(nearEnd));
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({0, 0, 1});
    joint->SetLowTwistLimit(-10.0f);
    joint->SetHighTwistLimit(10.0f);
    joint->SetSwing1Limit(110.0f);
    joint->SetSwing2Limit(25.0f);
    rig.ragdoll->joints.push_back(joint);
  }
  // [0] and [1] by the caller's choice (torso, front thigh), the rest in bone order.
  constexpr int kTorso = 0, kThigh = 6;
  std::vector<int> order = {options.torsoFirst ? kTorso : kThigh,
                            options.torsoFirst ? kThigh : kTorso};
  for (int i = 1; i < static_cast<int>(kLimbs.size()); ++i)
    if (kLimbs[i].body && i != kThigh) order.push_back(i);
  for (int i : order) rig.ragdoll->limbRigidbodies.push_back(bodies[i]);
  return rig;
}

engine::GameObject* AddStickWeapon(StickRig& rig, const std::string& name, const std::string& look,
                                   bool active) {
  engine::GameObject* go = engine::GameObject::Create(name, rig.model->transform());
  go->SetLayer(kLimbLayer);
  go->transform()->SetPosition(rig.figure->HandPosition());
  go->transform()->SetRotation(rig.figure->GetBonePlacement(StickBone::ForearmFront).rotation);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({0.14f, 0.9f, 0.14f});
  box->SetCenter({0.0f, -0.4f, 0.0f});
  box->SetIsTrigger(true);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(0.3f);
  body->SetIsKinematic(true);
  auto* weapon = go->AddComponent<StickWeapon>();
  weapon->figure = rig.figure;
  weapon->look = look;
  rig.ragdoll->weaponRigidbodies.push_back(body);
  go->SetActive(active);
  return go;
}

void PoseFromClips(engine::StickFigure* figure, engine::Animator* animator) {
  engine::Ref<engine::Animator> source = animator;
  figure->SetPoseSource([source](std::string& state, float& normalizedTime) {
    engine::Animator* a = source.get();
    if (!a || !a->isActiveAndEnabled() || a->layerCount() == 0) return false;
    engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    const engine::AnimationClip* clip = a->GetCurrentClip(0);
    state = clip ? clip->name : info.name;
    normalizedTime = info.normalizedTime;
    return !state.empty();
  });
}
