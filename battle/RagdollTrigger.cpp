#include "battle/RagdollTrigger.h"

#include <algorithm>
#include <limits>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

using engine::Ref;
using engine::Rigidbody;

void RagdollTrigger::Awake() {
  // The hero changes size; its joints are restored from these afterwards, so they must not
  // configure themselves from wherever the limbs happen to be when rebuilt.
  if (!playerController) return;
  connectedAnchor.clear();
  anchor.clear();
  for (const Ref<engine::Joint>& j : joints) {
    connectedAnchor.push_back(j ? j->connectedAnchor() : glm::vec3(0.0f));
    anchor.push_back(j ? j->anchor() : glm::vec3(0.0f));
    if (j) j->SetAutoConfigureConnectedAnchor(false);
  }
}

void RagdollTrigger::Start() {
  for (const Ref<Rigidbody>& w : weaponRigidbodies)
    if (w) SetWeaponLoose(w.get(), false);
  for (const Ref<Rigidbody>& w : weaponRigidbodies)
    if (w && w->gameObject()->activeSelf()) {
      activeWeapon = w;
      break;
    }
  RagdollOff();
}

void RagdollTrigger::Update() {
  PutAwayFallenWeapon();
  if (!isRagdoll || frozen) return;
  if (!buried && !posedLimbs.empty()) {
    float top = -std::numeric_limits<float>::infinity();
    for (const PosedLimb& posed : posedLimbs)
      if (posed.limb) top = std::max(top, posed.limb->transform()->position().y);
    if (top < groundHeight) {
      buried = true;
      if (figure) figure->SetSortingOrder(buriedSortingOrder);
      if (activeWeapon)
        if (auto* look = activeWeapon->GetComponent<engine::Renderer>())
          look->SetSortingOrder(buriedSortingOrder);
    }
  }
  // Behind the ground nothing of the body shows any more, so it need not fall on.
  if (buried ||
      (limbRigidbodies.size() > 1 && limbRigidbodies[1] &&
       limbRigidbodies[1]->transform()->position().y < kFallenHeight))
    Freeze();
}

void RagdollTrigger::PutAwayFallenWeapon() {
  Rigidbody* w = activeWeapon.get();
  if (!w || !w->enabled() || !w->gameObject()->activeSelf()) return;
  float y = w->transform()->position().y;
  // Once below the towers (or behind the ground with the body) it is out of sight for good.
  if (y < kFallenHeight || (buried && y < groundHeight - kWeaponReach))
    w->gameObject()->SetActive(false);
}

void RagdollTrigger::RagdollOff() {
  isRagdoll = false;
  frozen = false;
  if (naturalCollider) naturalCollider->SetEnabled(true);
  if (anim) anim->SetEnabled(true);
  // While the animation runs the limbs take no part in the simulation at all: a level holds
  // many fighters, and each limb kept in the world costs every physics step.
  for (const Ref<engine::Collider>& c : limbColliders)
    if (c) {
      c->SetIsTrigger(true);
      c->SetEnabled(false);
    }
  for (const Ref<Rigidbody>& rb : limbRigidbodies)
    if (rb) {
      rb->SetIsKinematic(true);
      rb->SetEnabled(false);
    }
  for (const Ref<engine::Joint>& j : joints)
    if (j) j->SetEnabled(false);
  if (activeWeapon) SetWeaponLoose(activeWeapon.get(), false);
  if (figure) figure->SetRagdoll(false);
}

void RagdollTrigger::RagdollOn() {
  PlaceLimbsAtPose();
  frozen = false;
  for (const Ref<engine::Collider>& c : limbColliders)
    if (c) {
      c->SetIsTrigger(false);
      c->SetEnabled(true);
    }
  for (const Ref<Rigidbody>& rb : limbRigidbodies)
    if (rb) {
      rb->SetIsKinematic(false);
      rb->SetEnabled(true);
    }
  // Built now, the joints take the pose the body falls from as their rest pose.
  for (const Ref<engine::Joint>& j : joints)
    if (j) j->SetEnabled(true);
  if (Rigidbody* weapon = activeWeapon.get()) {
    SetWeaponLoose(weapon, true);
    if (!weaponWatch || !engine::Engine::Current().IsRoutineRunning(weaponWatch))
      weaponWatch = StartCoroutine(WatchWeapon(activeWeapon));
  }
  if (naturalCollider) naturalCollider->SetEnabled(false);
  if (anim) anim->SetEnabled(false);
  if (figure) figure->SetRagdoll(true);
  isRagdoll = true;
  // The limbs' bodies join the world now, so impulses given next act on them.
  engine::Physics::SyncTransforms();
}

void RagdollTrigger::AddForce(float force, glm::vec3 direction, int limb) {
  RagdollOn();
  glm::vec3 d = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0.0f);
  if (limb >= 0 && limb < static_cast<int>(limbRigidbodies.size()) && limbRigidbodies[limb])
    limbRigidbodies[limb]->AddForce(d * force, engine::ForceMode::Impulse);
  if (activeWeapon) activeWeapon->AddForce(d * (force / 15.0f), engine::ForceMode::Impulse);
}

void RagdollTrigger::Freeze() {
  frozen = true;
  for (const Ref<engine::Joint>& j : joints)
    if (j) j->SetEnabled(false);
  for (const Ref<Rigidbody>& rb : limbRigidbodies)
    if (rb) rb->SetEnabled(false);
  for (const Ref<engine::Collider>& c : limbColliders)
    if (c) c->SetEnabled(false);
}

void RagdollTrigger::RecoverJoints() {
  for (size_t i = 0; i < joints.size() && i < anchor.size() && i < connectedAnchor.size(); ++i) {
    if (!joints[i]) continue;
    joints[i]->SetConnectedAnchor(connectedAnchor[i]);
    joints[i]->SetAnchor(anchor[i]);
  }
}

void RagdollTrigger::PlaceLimbsAtPose() {
  if (isRagdoll || !figure) return;
  engine::StickFigure* f = figure.get();
  for (const PosedLimb& posed : posedLimbs) {
    engine::GameObject* limb = posed.limb.get();
    if (!limb) continue;
    engine::BonePlacement bone = f->GetBonePlacement(posed.bone);
    limb->transform()->SetPosition(bone.center);
    limb->transform()->SetRotation(bone.rotation);
  }
  if (Rigidbody* weapon = activeWeapon.get()) {
    weapon->transform()->SetPosition(f->HandPosition());
    weapon->transform()->SetRotation(f->GetBonePlacement(engine::StickBone::ForearmFront).rotation);
  }
}

void RagdollTrigger::SetWeaponLoose(Rigidbody* weapon, bool loose) {
  weapon->SetIsKinematic(!loose);
  // In the hand the figure draws the weapon and its body stays out of the world; loose, it
  // falls under physics.
  for (engine::Collider* c : weapon->GetComponentsInChildren<engine::Collider>(true)) {
    c->SetIsTrigger(!loose);
    c->SetEnabled(loose);
  }
  weapon->SetEnabled(loose);
}

engine::Routine RagdollTrigger::WatchWeapon(Ref<Rigidbody> weapon) {
  while (true) {
    co_await engine::WaitForSeconds{kWeaponWatchSeconds};
    Rigidbody* w = weapon.get();
    if (!w) co_return;
    if (glm::length(w->velocity()) <= kRestSpeed || w->transform()->position().y < kFallenHeight) {
      w->gameObject()->SetActive(false);
      co_return;
    }
  }
}
