#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/StickFigure.h"

namespace engine {
class Animator;
class Collider;
class Joint;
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

  // The drawn figure and the limb object of each of its bones, parents before the limbs that
  // hang from them (limbs without a body of their own ride on their parent's). Going limp puts
  // every limb where the pose has its bone, so the body falls from the pose it was in, and
  // hands the drawing over to the limbs.
  struct PosedLimb {
    engine::Ref<engine::GameObject> limb;
    engine::StickBone bone;
  };
  engine::Ref<engine::StickFigure> figure;
  std::vector<PosedLimb> posedLimbs;
  // A limp body wholly below the ground's top is drawn behind the ground (which hides it),
  // as the view has no depth to do it.
  float groundHeight = 0.0f;
  int buriedSortingOrder = -20;

  void Awake() override;
  void Start() override;
  // A limp body wholly under the ground goes behind it and, out of sight, is held there, out
  // of the simulation (its watchers see it at rest); so is one fallen below the towers. One
  // falling below the bottom of the view falls on as a single piece, out of the simulation.
  void Update() override;

  void RagdollOn();
  void RagdollOff();
  // Goes limp and throws limb `limb` along `direction` with an impulse of `force`; the
  // weapon in hand gets a fifteenth of it.
  void AddForce(float force, glm::vec3 direction, int limb);
  // Puts back the joint anchors stored at creation (after the hero changed size).
  void RecoverJoints();
  // Holds the limp limbs where they are and takes them out of the simulation.
  void Freeze();
  void SetActiveWeapon(engine::Rigidbody* weapon) {
    activeWeapon = weapon;
    SetUpdateAsleep(false);
  }
  const std::vector<engine::Ref<engine::Rigidbody>>& GetLimbRigidbodies() const {
    return limbRigidbodies;
  }
  bool IsRagdoll() const { return isRagdoll; }

  static constexpr float kWeaponWatchSeconds = 2.0f;
  static constexpr float kRestSpeed = 0.05f;
  static constexpr float kFallenHeight = -5.0f;
  // How far a weapon reaches from its centre (the longest models included).
  static constexpr float kWeaponReach = 1.5f;
  // How far the drawn figure reaches beyond a limb's centre (half a limb and its stroke).
  static constexpr float kLimbReach = 0.6f;
  // How far the limp figure reaches above its highest body.
  float LimbReach() const { return limbReach; }

 private:
  void PlaceLimbsAtPose();
  void MeasureLimbReach();
  void PutAwayFallenWeapon();
  // Animated, with nothing drifting and no loose weapon, Update has nothing to do until the
  // figure goes limp or gets another weapon (the hero changes its weapon by hand: never).
  bool Idle() const;
  // Takes what is below the view and falling out of the simulation and lets it fall on.
  void DriftBelowView(float top);
  void Drift(float dt);
  void SetWeaponLoose(engine::Rigidbody* weapon, bool loose);
  engine::Routine WatchWeapon(engine::Ref<engine::Rigidbody> weapon);

  bool isRagdoll = false;
  bool frozen = false;
  bool buried = false;
  // Parts falling out of sight below the view, moved along their fall by this component.
  struct Drifting {
    engine::Ref<engine::Rigidbody> body;
    glm::vec3 velocity;
  };
  std::vector<Drifting> drifting;
  bool limbsDrifting = false;
  float limbReach = kLimbReach;
  engine::Coroutine weaponWatch;
};
