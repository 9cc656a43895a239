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
};

// Torso first; children after their parents.
constexpr std::array<LimbSpec, engine::kStickBoneCount> kLimbs{{
    {StickBone::Torso, "Torso", 0.30f, -1},
    {StickBone::Head, "Head", 0.10f, 0},
    {StickBone::UpperArmFront, "UpperArmFront", 0.06f, 0},
    {StickBone::ForearmFront, "ForearmFront", 0.05f, 2},
    {StickBone::UpperArmBack, "UpperArmBack", 0.06f, 0},
    {StickBone::ForearmBack, "ForearmBack", 0.05f, 4},
    {StickBone::ThighFront, "ThighFront", 0.10f, 0},
    {StickBone::ShinFront, "ShinFront", 0.09f, 6},
    {StickBone::ThighBack, "ThighBack", 0.10f, 0},
    {StickBone::ShinBack, "ShinBack", 0.09f, 8},
}};

// Where the limb meets its parent, in world space: the neck for the head, else the limb's
// near end.
glm::vec3 JointPoint(const engine::BonePlacement& limb, const engine::BonePlacement& torso,
                     StickBone bone) {
  if (bone == StickBone::Head)
    return torso.center + torso.rotation * glm::vec3(0, torso.length / 2, 0);
  return limb.center + limb.rotation * glm::vec3(0, limb.length / 2, 0);
}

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
  std::array<engine::Rigidbody*, engine::kStickBoneCount> bodies{};
  for (size_t i = 0; i < kLimbs.size(); ++i)
    place[i] = rig.figure->GetBonePlacement(kLimbs[i].bone);
  for (size_t i = 0; i < kLimbs.size(); ++i) {
    const LimbSpec& spec = kLimbs[i];
    engine::GameObject* limb =
        engine::GameObject::Create(std::string("Limb_") + spec.name, rig.model->transform());
    limb->SetLayer(kLimbLayer);
    limb->transform()->SetPosition(place[i].center);
    limb->transform()->SetRotation(place[i].rotation);
    auto* capsule = limb->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(std::max(place[i].radius, 0.08f));
    // Limbs reach a little past their joints so a limp body has no gaps; the head is a ball.
    capsule->SetHeight(spec.bone == StickBone::Head ? 2.0f * capsule->radius()
                                                    : place[i].length + capsule->radius());
    capsule->SetIsTrigger(true);
    auto* body = limb->AddComponent<engine::Rigidbody>();
    body->SetMass(options.mass * spec.massShare);
    body->SetIsKinematic(true);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.8f);
    bodies[i] = body;
    rig.figure->SetRagdollBone(spec.bone, limb->transform());
    rig.ragdoll->limbColliders.push_back(capsule);
    if (spec.parent < 0) continue;
    auto* joint = limb->AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(bodies[spec.parent]);
    joint->SetAnchor(
        limb->transform()->InverseTransformPoint(JointPoint(place[i], place[0], spec.bone)));
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({0, 0, 1});
    joint->SetLowTwistLimit(-10.0f);
    joint->SetHighTwistLimit(10.0f);
    joint->SetSwing1Limit(110.0f);
    joint->SetSwing2Limit(25.0f);
    rig.ragdoll->joints.push_back(joint);
  }
  // [0] and [1] by the caller's choice, the rest in bone order.
  std::vector<int> order = {options.torsoFirst ? 0 : 1, options.torsoFirst ? 1 : 0};
  for (int i = 2; i < static_cast<int>(kLimbs.size()); ++i) order.push_back(i);
  for (int i : order) {
    rig.ragdoll->limbRigidbodies.push_back(bodies[i]);
    rig.ragdoll->limbBones.push_back(kLimbs[i].bone);
  }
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
