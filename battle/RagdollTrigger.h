#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/StickFigure.h"

namespace engine {
class Animator;
class Collider;
class Joint;
class Rigidbody;
}  // namespace engine

class PlayerController;

// Switches a character (hero, enemy, boss) between its animation and a limp body of limbs
// under physics, and throws it. While animated the limbs are kinematic triggers; limp, they
// are solid bodies held together by joints and the drawn figure follows them.
class RagdollTrigger : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Collider> naturalCollider;  // optional
  std::vector<engine::Ref<engine::Collider>> limbColliders;
  // [0] takes the death impulses, [1] is watched to tell that a body has come to rest.
  std::vector<engine::Ref<engine::Rigidbody>> limbRigidbodies;
  std::vector<engine::Ref<engine::Rigidbody>> weaponRigidbodies;
  engine::Ref<engine::Rigidbody> activeWeapon;
  engine::Ref<PlayerController> playerController;  // the hero's only
  std::vector<engine::Ref<engine::Joint>> joints;
  std::vector<glm::vec3> connectedAnchor;  // one per joint, the hero's only
  std::vector<glm::vec3> anchor;

  // The drawn figure and the bone each limb body stands for (in limbRigidbodies' order).
  // Going limp puts the limbs where the pose has the bones, so the body falls from the
  // pose it was in, and hands the drawing over to the limbs.
  engine::Ref<engine::StickFigure> figure;
  std::vector<engine::StickBone> limbBones;

  void Awake() override;
  void Start() override;

  void RagdollOn();
  void RagdollOff();
  // Goes limp and throws limb `limb` along `direction` with an impulse of `force`; the
  // weapon in hand gets a fifteenth of it.
  void AddForce(float force, glm::vec3 direction, int limb);
  // Puts back the joint anchors stored at creation (after the hero changed size).
  void RecoverJoints();
  // Holds the limp limbs where they are and takes them out of the simulation (a body fallen
  // out of sight costs nothing while it dissolves).
  void Freeze();
  void SetActiveWeapon(engine::Rigidbody* weapon) { activeWeapon = weapon; }
  const std::vector<engine::Ref<engine::Rigidbody>>& GetLimbRigidbodies() const {
    return limbRigidbodies;
  }
  bool IsRagdoll() const { return isRagdoll; }

  static constexpr float kWeaponWatchSeconds = 2.0f;
  static constexpr float kRestSpeed = 0.05f;
  static constexpr float kFallenHeight = -5.0f;

 private:
  void PlaceLimbsAtPose();
  void SetWeaponLoose(engine::Rigidbody* weapon, bool loose);
  engine::Routine WatchWeapon(engine::Ref<engine::Rigidbody> weapon);

  bool isRagdoll = false;
  engine::Coroutine weaponWatch;
};
