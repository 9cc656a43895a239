#include "battle/RagdollTrigger.h"

#include <algorithm>
#include <limits>

#include "battle/FallOutOfView.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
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

bool RagdollTrigger::Idle() const {
  if (playerController || isRagdoll || !drifting.empty()) return false;
  const Rigidbody* w = activeWeapon.get();
  return !w || !w->enabled() || !w->gameObject()->activeSelf();
}

void RagdollTrigger::Update() {
  if (!drifting.empty()) Drift(engine::Time::deltaTime());
  PutAwayFallenWeapon();
  if (Idle()) {
    SetUpdateAsleep(true);
    return;
  }
  if (!isRagdoll || (frozen && !limbsDrifting)) return;
  // The limbs without a body ride on those with one, so the bodies and the reach of what
  // hangs from them bound the figure.
  float top = -std::numeric_limits<float>::infinity();
  for (const Ref<Rigidbody>& rb : limbRigidbodies)
    if (rb) top = std::max(top, rb->transform()->position().y + limbReach);
  if (!buried && !limbRigidbodies.empty() && top < groundHeight) {
    buried = true;
    if (figure) figure->SetSortingOrder(buriedSortingOrder);
    if (activeWeapon)
      if (auto* look = activeWeapon->GetComponent<engine::Renderer>())
        look->SetSortingOrder(buriedSortingOrder);
  }
  // Behind the ground nothing of the body shows any more, so it need not fall on.
  if (buried || (limbRigidbodies.size() > 1 && limbRigidbodies[1] &&
                 limbRigidbodies[1]->transform()->position().y < kFallenHeight)) {
    Freeze();
    return;
  }
  DriftBelowView(top);
}

void RagdollTrigger::DriftBelowView(float top) {
  // Only a fall is followed out of the simulation: a body rising or flying sideways may come
  // back into view under its joints, and a falling one only reaches the ground.
  const bool limbsFalling = !limbsDrifting && !frozen && !limbRigidbodies.empty() &&
                            limbRigidbodies[0] && limbRigidbodies[0]->velocity().y < 0.0f;
  Rigidbody* weapon = activeWeapon.get();
  const bool weaponFalling = weapon && weapon->enabled() && weapon->gameObject()->activeSelf() &&
                             !weapon->isKinematic() && weapon->velocity().y < 0.0f;
  if (!limbsFalling && !weaponFalling) return;
  const float bottom = ViewBottomAt(transform()->position());
  if (limbsFalling && top < bottom) {
    // The body falls on as one piece, at the speed of its centre of mass.
    glm::vec3 momentum(0.0f);
    float mass = 0.0f;
    for (const Ref<Rigidbody>& rb : limbRigidbodies)
      if (rb && rb->enabled()) {
        momentum += rb->velocity() * rb->mass();
        mass += rb->mass();
      }
    const glm::vec3 velocity = mass > 0.0f ? momentum / mass : glm::vec3(0.0f);
    for (const Ref<Rigidbody>& rb : limbRigidbodies)
      if (rb && rb->enabled()) drifting.push_back({rb, velocity});
    Freeze();
    limbsDrifting = true;
  }
  if (weaponFalling && weapon->transform()->position().y + kWeaponReach < bottom) {
    drifting.push_back({activeWeapon, weapon->velocity()});
    for (engine::Collider* c : weapon->GetComponentsInChildren<engine::Collider>(true))
      c->SetEnabled(false);
    weapon->SetEnabled(false);
  }
}

void RagdollTrigger::Drift(float dt) {
  // Out of sight a free fall needs no solver: every part keeps its pose and falls under gravity.
  for (Drifting& d : drifting) {
    Rigidbody* rb = d.body.get();
    if (!rb || !rb->gameObject()->activeInHierarchy()) continue;
    engine::Transform* t = rb->transform();
    FallFreely(*t, d.velocity, dt);
    // A weapon is gone once it is below the towers or behind the ground with its body.
    const float y = t->position().y;
    if (rb == activeWeapon.get() &&
        (y < kFallenHeight || (buried && y < groundHeight - kWeaponReach)))
      rb->gameObject()->SetActive(false);
  }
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
  SetUpdateAsleep(false);
  isRagdoll = false;
  frozen = false;
  drifting.clear();
  limbsDrifting = false;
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
  SetUpdateAsleep(false);
  PlaceLimbsAtPose();
  MeasureLimbReach();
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
  // Held for good: limbs stop drifting (a drifting weapon falls on until it is out of sight).
  if (limbsDrifting) {
    limbsDrifting = false;
    std::erase_if(drifting, [&](const Drifting& d) { return d.body.get() != activeWeapon.get(); });
  }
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

void RagdollTrigger::MeasureLimbReach() {
  // Limbs without a body keep their place on the body they hang from while limp.
  float farthest = 0.0f;
  for (const PosedLimb& posed : posedLimbs) {
    const engine::GameObject* limb = posed.limb.get();
    if (!limb) continue;
    for (const engine::Transform* t = limb->transform(); t; t = t->parent()) {
      const Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
      if (!rb || std::none_of(limbRigidbodies.begin(), limbRigidbodies.end(),
                              [rb](const Ref<Rigidbody>& body) { return body == rb; }))
        continue;
      farthest = std::max(farthest, glm::distance(t->position(), limb->transform()->position()));
      break;
    }
  }
  limbReach = farthest + kLimbReach;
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
