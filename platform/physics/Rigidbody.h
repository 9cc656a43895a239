#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

enum class ForceMode {
  Force,           // mass × distance / time², applied over the next step
  Acceleration,    // distance / time², applied over the next step, mass ignored
  Impulse,         // mass × distance / time, at once
  VelocityChange,  // distance / time, at once, mass ignored
};

// Axes locked against the simulation; position axes are world axes.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Puts its object under the simulation. Dynamic bodies move by forces and contacts and write
// their pose back to the transform after every physics step; kinematic bodies follow the
// transform and push dynamic ones. Every solid collider on the object, and on children
// without a body of their own, is part of it.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  // Linear and angular damping per second.
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints value);
  bool freezeRotation() const;
  void SetFreezeRotation(bool value);

  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 value);
  // Radians per second, world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 value);

  // The body's pose as the simulation has it (the transform's after a step).
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 worldCenterOfMass() const;
  // Moves the body and its transform; kinematic bodies carry what they push.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  // Pushes away from `position`, falling off linearly to nothing at `radius` (0: no falloff);
  // `upwardsModifier` moves the blast point down to lift the body.
  void AddExplosionForce(float force, glm::vec3 position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformMoved() override;

 private:
  friend class PhysicsWorld;

  // Bullet's body, or null when not in a world (inactive object, removed, kinematic forces).
  PhysicsBody* Live() const;

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<PhysicsBody> body_;
};

}  // namespace engine
