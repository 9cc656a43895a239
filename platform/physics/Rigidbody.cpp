/*
 * Passes a body component's settings, velocities and forces on to the Bullet body behind it.
 * Live() is the gate: it yields that body only while the component belongs to a physics world.
 * Settings are stored in fields first and pushed to Bullet if there is a body, whereas forces and
 * velocities without one are dropped. Moves go through the transform instead, and the world takes
 * them in when it syncs. Code that needs the current centre of mass therefore syncs before reading
 * Bullet.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(this);
}

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsWorld>().Add(this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

void Rigidbody::OnTransformMoved() {
  if (world_) world_->QueueMoved(this);
}

// Null whenever world_ is null, even if body_ still holds an object, so callers need one check for
// both.
PhysicsBody* Rigidbody::Live() const { return world_ ? body_.get() : nullptr; }

void Rigidbody::SetMass(float value) {
  // The negated comparison also catches NaN. Zero must not get through, as Bullet treats a mass of
  // zero as a static body.
  if (!(value > 0.0f) || !std::isfinite(value)) value = 1e-7f;
  mass_ = value;
  if (Live()) world_->ApplyBodySettings(this);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  // Let go from where the transform is now, not from the last step.
  if (Live()) world_->SyncTransforms();
  isKinematic_ = value;
  if (Live()) world_->ApplyBodySettings(this);
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  if (Live()) world_->ApplyBodySettings(this);
}

void Rigidbody::SetDrag(float value) {
  drag_ = value;
  if (Live()) world_->ApplyBodySettings(this);
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = value;
  if (Live()) world_->ApplyBodySettings(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  constraints_ = value;
  if (PhysicsBody* b = Live()) {
    // Must come first: it puts the frozen axes on the body, and the factors read below depend on
    // them. With a linear factor of (1, 0, 1), a velocity of (2, 3, 4) becomes (2, 0, 4).
    world_->ApplyBodySettings(this);
    btRigidBody* r = b->rigid();
    // Locked axes stop at once.
    r->setLinearVelocity(r->getLinearVelocity() * r->getLinearFactor());
    r->setAngularVelocity(r->getAngularVelocity() * r->getAngularFactor());
  }
}

bool Rigidbody::freezeRotation() const {
  // Compared with the whole mask, so having only some of its bits set does not count.
  return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
         RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool value) {
  int bits = static_cast<int>(constraints_);
  int rot = static_cast<int>(RigidbodyConstraints::FreezeRotation);
  // Position bits are kept, and going through SetConstraints also stops any spin on the axes just
  // locked.
  SetConstraints(static_cast<RigidbodyConstraints>(value ? bits | rot : bits & ~rot));
}

glm::vec3 Rigidbody::velocity() const {
  PhysicsBody* b = Live();
  return b ? ToGlm(b->rigid()->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 value) {
  PhysicsBody* b = Live();
  if (!b || !b->dynamic || !Finite(value)) return;
  btRigidBody* r = b->rigid();
  r->setLinearVelocity(ToBt(value) * r->getLinearFactor());
  // A sleeping body is not moved by the step, so the new velocity would have no effect without
  // waking it.
  r->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  PhysicsBody* b = Live();
  return b ? ToGlm(b->rigid()->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
  PhysicsBody* b = Live();
  if (!b || !b->dynamic || !Finite(value)) return;
  btRigidBody* r = b->rigid();
  r->setAngularVelocity(ToBt(value) * r->getAngularFactor());
  r->activate(true);
}

glm::vec3 Rigidbody::position() const {
  PhysicsBody* b = Live();
  if (!b) return transform()->position();
  const btTransform& tr = b->rigid()->getWorldTransform();
  // Bullet's origin is the centre of mass, so the rotated offset is taken off again. With an
  // offset of (0, 1, 0), no rotation and Bullet's origin at (5, 3, 0), the result is (5, 2, 0).
  return ToGlm(tr.getOrigin()) - ToGlm(tr.getRotation()) * b->centerOfMass;
}

glm::quat Rigidbody::rotation() const {
  PhysicsBody* b = Live();
  return b ? ToGlm(b->rigid()->getWorldTransform().getRotation()) : transform()->rotation();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  PhysicsBody* b = Live();
  if (!b) return transform()->position();
  world_->SyncTransforms();
  return ToGlm(b->rigid()->getWorldTransform().getOrigin());
}

void Rigidbody::MovePosition(glm::vec3 position) {
  if (!Finite(position)) return;
  transform()->SetPosition(position);
  if (PhysicsBody* b = Live(); b && !b->dynamic) b->moveRequested = true;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
  transform()->SetRotation(glm::normalize(rotation));
  if (PhysicsBody* b = Live(); b && !b->dynamic) b->moveRequested = true;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  PhysicsBody* b = Live();
  if (!b || !b->dynamic || !Finite(force)) return;
  btRigidBody* r = b->rigid();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      r->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass, so multiplying first cancels it: 3 at mass 4 is applied as 12 and
      // accelerates by 3.
      r->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      r->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Setting a velocity bypasses the factor that Bullet applies to forces and impulses, so
      // locked axes are masked here.
      r->setLinearVelocity(r->getLinearVelocity() + f * r->getLinearFactor());
      break;
  }
  r->activate(true);
}

void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) {
  AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  PhysicsBody* b = Live();
  if (!b || !b->dynamic || !Finite(torque)) return;
  btRigidBody* r = b->rigid();
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      r->applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      const btMatrix3x3& inv = r->getInvInertiaTensorWorld();
      // Torque is inertia times angular acceleration, and Bullet keeps only the inverse inertia. A
      // nearly singular inverse cannot be turned back, so no torque is applied then. With 0.5 on
      // the diagonal the determinant is 0.125 and the torque is twice the input.
      if (std::abs(inv.determinant()) > 1e-12f) r->applyTorque(inv.inverse() * t);
      break;
    }
    case ForceMode::Impulse:
      r->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      r->setAngularVelocity(r->getAngularVelocity() + t * r->getAngularFactor());
      break;
  }
  r->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
  PhysicsBody* b = Live();
  if (!b || !b->dynamic || !Finite(force) || !Finite(position)) return;
  // The lever arm needs the centre of mass of the colliders as they are now.
  world_->SyncTransforms();
  btRigidBody* r = b->rigid();
  btVector3 f = ToBt(force);
  btVector3 arm = ToBt(position) - r->getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force:
      r->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      r->applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      r->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // As an impulse, mass times the change gives the centre exactly that change, while the arm
      // still adds spin.
      r->applyImpulse(f * mass_, arm);
      break;
  }
  r->activate(true);
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  PhysicsBody* b = Live();
  if (!b || !b->dynamic || !std::isfinite(force) || !Finite(position)) return;
  glm::vec3 center = worldCenterOfMass();
  float distance = glm::length(center - position);
  if (radius > 0.0f && distance > radius) return;
  // Fades linearly to zero at the edge: radius 10 and distance 4 give 0.6. A radius of zero or
  // less means no limit and no fading.
  float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // The modifier lowers the source for the direction only; the distance above is measured from the
  // real position.
  glm::vec3 dir = center - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  float len = glm::length(dir);
  // A centre right at the source has no direction to normalise, so it is pushed straight up.
  dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(dir * force * falloff, mode);
}

bool Rigidbody::IsSleeping() const {
  PhysicsBody* b = Live();
  return b && b->dynamic && b->rigid()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  PhysicsBody* b = Live();
  if (!b || !b->dynamic) return;
  btRigidBody* r = b->rigid();
  // Cleared so that the body does not resume its old motion when it is woken.
  r->setLinearVelocity(btVector3(0, 0, 0));
  r->setAngularVelocity(btVector3(0, 0, 0));
  r->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (PhysicsBody* b = Live(); b && b->dynamic) b->rigid()->activate(true);
}

}  // namespace engine
