#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"

namespace engine {
class Animator;
}
class Character;
class DataTextureSkin;

// A companion animal: wanders (around its owner when it has one), rests and now and then
// plays an action. Moves on a character controller; animator bool "Run", trigger "Action".
class Pet : public engine::Component, public engine::ControllerColliderHitReceiver {
 public:
  float minRestTime = 1.0f;
  float maxRestTime = 3.0f;
  float actionRatio = 0.3f;
  float speed = 10.0f;
  float rotationSpeed = 360.0f;  // degrees per second
  float squaredStoppingDistance = 0.3f;
  float randomRadius = 25.0f;
  static constexpr float kGravity = -9.81f;

  // Creates pet `petId` (-1: a random one) from the looks' templates at the character's
  // position + ownerOffset, in the current level's scene, following the character.
  static Pet* Spawn(::Character* character, const ::DataTextureSkin& looks, glm::vec3 ownerOffset,
                    float maxDistanceFromOwner, int petId);
  static Pet* Spawn(const ::DataTextureSkin& looks, int petId);
  // The template name of a pet look ("Pets/cat").
  static std::string TemplateName(const std::string& look);

  void RegisterOwner(::Character* character, glm::vec3 ownerOffset, float maxDistanceFromOwner);
  void RemoveOwner();
  bool CanMove() const { return canMove; }
  void SetCanMove(bool value) { canMove = value; }
  engine::Animator* Animator() const { return animator.get(); }
  glm::vec3 Target() const { return target; }
  ::Character* Owner() const { return owner.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 private:
  void FindNewPosition();
  void TryAction();
  void MoveTowardTarget(float currentSpeed);

  bool canMove = true;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CharacterController> controller;
  glm::vec3 target{0.0f};
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float nextMoveTime = 0.0f;
  float actionFinishTime = 0.0f;
  engine::Ref<::Character> owner;
  glm::vec3 ownerOffset{0.0f};
  float maxDistanceFromOwner = 5.0f;
};
