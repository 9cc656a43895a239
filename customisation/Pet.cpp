/*
 * Drives a pet that walks to a target point, rests, and picks a new one. Update is the hub: each
 * frame it either rests, with a chance of an action, or steps toward the target, and
 * FindNewPosition supplies the next target, facing and rest time together. With an owner, targets
 * are drawn around that character and the pace grows with the distance to it; without one, the pet
 * roams around its own position. A collision ends a walk by moving the target to where the pet
 * stands.
 */
#include "customisation/Pet.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "customisation/Character.h"
#include "customisation/DataTextureSkin.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

std::string Pet::TemplateName(const std::string& look) { return "Pets/" + look; }

// A negative petId draws a random look. The result is null when there are no looks, the index is
// past the end, the pool gives no object or the object has no Pet, so callers must check it.
Pet* Pet::Spawn(const ::DataTextureSkin& looks, int petId) {
  if (looks.pets.empty()) return nullptr;
  if (petId < 0) petId = engine::Random::Range(0, static_cast<int>(looks.pets.size()));
  if (petId >= static_cast<int>(looks.pets.size())) return nullptr;
  engine::GameObject* go = engine::ObjectPool::Instance().Spawn(TemplateName(looks.pets[petId]));
  return go ? go->GetComponent<Pet>() : nullptr;
}

// With a null character the pet keeps the position, rotation and scale it was spawned with, and
// RegisterOwner stores no owner, so it wanders freely.
Pet* Pet::Spawn(::Character* character, const ::DataTextureSkin& looks, glm::vec3 offset,
                float maxDistance, int petId) {
  Pet* pet = Spawn(looks, petId);
  if (!pet) return nullptr;
  engine::Transform* t = pet->transform();
  if (character) {
    t->SetPosition(character->transform()->position() + offset);
    t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Into the scene of the character, so it goes when that scene does.
    if (engine::Scene* scene = character->gameObject()->scene())
      engine::Engine::Current().MoveGameObjectToScene(pet->gameObject(), scene);
    t->SetLocalScale(character->transform()->lossyScale());
  }
  pet->RegisterOwner(character, offset, maxDistance);
  // Set again because the placement above may have moved the pet; an older target would send it
  // walking back there.
  pet->target = t->position();
  return pet;
}

// Only stores the values. The next Update measures the current target against the new owner and
// picks another if it lies too far away.
void Pet::RegisterOwner(::Character* character, glm::vec3 offset, float maxDistance) {
  owner = character;
  ownerOffset = offset;
  maxDistanceFromOwner = maxDistance;
}

void Pet::RemoveOwner() { owner = nullptr; }

void Pet::Awake() {
  if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
  controller = GetComponent<engine::CharacterController>();
  target = transform()->position();
}

void Pet::Start() {
  engine::CharacterController* c = controller.get();
  engine::Renderer* r = GetComponentInChildren<engine::Renderer>();
  if (!c || !r) return;
  // The body is about a unit tall; the capsule stands on the pet's feet.
  const float h = 0.8f;
  // A centre at half the height puts the capsule's bottom at local height 0 (0.4 - 0.4).
  c->SetCenter({0.0f, h * 0.5f, 0.0f});
  c->SetHeight(h);
  if (c->stepOffset() > h) c->SetStepOffset(h * glm::length(transform()->lossyScale()));
}

void Pet::Update() {
  if (!canMove) return;
  const float now = engine::Time::time();
  const glm::vec3 pos = transform()->position();
  float currentSpeed = speed;
  if (::Character* o = owner.get()) {
    const glm::vec3 ownerPos = o->transform()->position();
    const glm::vec3 d = target - ownerPos;
    // Compared as squares to spare a root. When the owner has left the target behind,
    // FindNewPosition also sets a rest, so nextMoveTime is put back to now and the pet follows at
    // once.
    if (glm::dot(d, d) >= maxDistanceFromOwner * maxDistanceFromOwner) {
      FindNewPosition();
      nextMoveTime = now;
    }
    const glm::vec3 toOwner = pos - ownerPos;
    // Grows with the squared distance: 5 units away gives 25 / 5 + 2 = 7, 10 units would give 22
    // and is held at 20. This replaces the speed field while there is an owner.
    currentSpeed = std::min(glm::dot(toOwner, toOwner) / 5.0f + 2.0f, 20.0f);
  }
  if (nextMoveTime > now) {
    if (engine::Animator* a = animator.get()) a->SetBool("Run", false);
    TryAction();
    return;
  }
  // Taking the target's height leaves only the horizontal gap, so a slope or step can't keep the
  // pet from arriving. The limit is squared too: 0.3 means about 0.55 units.
  const glm::vec3 flat{pos.x, target.y, pos.z};
  const glm::vec3 gap = flat - target;
  if (glm::dot(gap, gap) < squaredStoppingDistance)
    FindNewPosition();
  else
    MoveTowardTarget(currentSpeed);
}

void Pet::FindNewPosition() {
  if (engine::Animator* a = animator.get()) a->SetBool("Run", false);
  const float now = engine::Time::time();
  nextMoveTime = now + engine::Random::Range(minRestTime, maxRestTime);
  glm::vec2 dir;
  // Redraws until the point is inside the unit circle, which makes all directions equally likely,
  // and not near zero, which normalize could not handle.
  do {
    dir = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
  } while (glm::dot(dir, dir) > 1.0f || glm::dot(dir, dir) < 1e-6f);
  dir = glm::normalize(dir) * (engine::Random::value() < 0.5f ? -1.0f : 1.0f);
  const glm::vec3 ground{dir.x, 0.0f, dir.y};
  ::Character* o = owner.get();
  const float distance = engine::Random::Range(2.0f, o ? maxDistanceFromOwner : randomRadius);
  const glm::vec3 from = o ? o->transform()->position() + ownerOffset : transform()->position();
  target = from + ground * distance;
  glm::vec3 look = target - transform()->position();
  look.y = 0.0f;
  // A target right above or below the pet gives no direction to face, so the earlier
  // targetRotation stays.
  if (glm::dot(look, look) > 1e-6f)
    targetRotation = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Called each frame of a rest, but rolls at most once per 0.3 seconds, so actionRatio is a chance
// per roll and not per frame.
void Pet::TryAction() {
  const float now = engine::Time::time();
  if (now < actionFinishTime) return;
  const float v = engine::Random::value();
  if (v > actionRatio) {
    actionFinishTime = now + 0.3f;
    return;
  }
  if (engine::Animator* a = animator.get()) a->SetTrigger("Action");
  actionFinishTime = now + 4.0f;
  // Gives the action at least one second of standing still; max keeps a rest that already lasts
  // longer.
  nextMoveTime = std::max(now + 1.0f, nextMoveTime);
}

void Pet::MoveTowardTarget(float currentSpeed) {
  if (engine::Animator* a = animator.get()) a->SetBool("Run", true);
  const float dt = engine::Time::deltaTime();
  const glm::vec3 pos = transform()->position();
  glm::vec3 to = target - pos;
  to.y = 0.0f;
  const float len = glm::length(to);
  // Never steps past the target: at speed 10 and a 0.02 s frame the step is 0.2, but with 0.1 left
  // it is 0.1.
  const float step = std::min(len, currentSpeed * dt);
  glm::vec3 motion = len > 1e-6f ? to / len * step : glm::vec3(0.0f);
  // A downward shift of 9.81 units per second that does not build up over frames. Without a
  // controller it is dropped below and the height stays.
  motion.y += kGravity * dt;
  if (engine::CharacterController* c = controller.get())
    c->Move(motion);
  else
    transform()->SetPosition(pos + glm::vec3(motion.x, 0.0f, motion.z));
  const glm::quat now = transform()->rotation();
  const float angle = glm::degrees(glm::angle(glm::inverse(now) * targetRotation));
  const float maxStep = rotationSpeed * dt;
  // Turns by the share of the remaining angle this frame allows: 360 degrees per second over 0.02
  // s is 7.2, so a 90 degree turn advances by 0.08. Small angles snap, which also avoids dividing
  // by zero.
  transform()->SetRotation(angle <= maxStep || angle < 1e-3f
                               ? targetRotation
                               : glm::slerp(now, targetRotation, maxStep / angle));
}

void Pet::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  if (!hit.collider || hit.collider->gameObject()->tag() == "Pet") return;
  // Contacts below the pet's origin, such as the ground it walks on, must not stop it. For the
  // others the target becomes its own position, so Update finds it has arrived and chooses a new
  // way.
  if (hit.point.y < transform()->position().y) return;
  target = transform()->position();
}
