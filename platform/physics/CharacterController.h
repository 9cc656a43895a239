#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace engine {

class CharacterController;

// Which sides of the capsule touched something during the last Move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 moveDirection{0.0f};
  float moveLength = 0.0f;
};

// Implemented by components that want to hear what their object's controller bumped into
// while moving.
class ControllerColliderHitReceiver {
 public:
  virtual ~ControllerColliderHitReceiver() = default;
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

// An upright capsule moved by code, not by forces: Move slides it along whatever solid
// colliders it meets (on layers its own layer collides with) and reports the touches.
// Rigid bodies bump into it as into a moving wall. Steps are not climbed.
class CharacterController : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  // Full height, caps included.
  float height() const { return height_; }
  void SetHeight(float value);
  // Steepest slope, degrees, that counts as ground.
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float value) { stepOffset_ = value; }
  // Gap kept between the capsule and what it touches.
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float value) { skinWidth_ = value; }
  float minMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float value) { minMoveDistance_ = value; }

  CollisionFlags Move(glm::vec3 motion);
  // Walks at `speed` (its y ignored) for this frame with gravity pulling; true when grounded.
  bool SimpleMove(glm::vec3 speed);

  bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // Of the last move, per second of frame time.
  glm::vec3 velocity() const { return velocity_; }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;

 private:
  float ScaledRadius() const;
  float ScaledHeight() const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.0f};
  float fallSpeed_ = 0.0f;
};

}  // namespace engine
