#pragma once

#include "battle/BattleTypes.h"
#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Floor;
class BattleLevel;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// Three girls on a floor of a slap-girl level: the hero's slash makes each react in turn, and
// a heart flies from each to the coin counter, paying 10 coins as it arrives.
class PrincessSlap : public engine::Component, public AnimatedInteractable<PrincessSlap> {
 public:
  static constexpr int kGirls = 3;
  static constexpr int kCoinsPerHeart = 10;
  static constexpr float kHeartSeconds = 0.1f;
  static constexpr float kFlightDelay = 0.1f;
  static constexpr float kFlightSeconds = 0.25f;
  static constexpr float kHitDance = 4.0f;
  static constexpr int kVibrateMs = 50;

  engine::Ref<engine::GameObject> heart, heart1, heart2;
  engine::Ref<engine::Animator> anim, anim1, anim2;

  void Start() override;
  // Not supported.
  void DoMath() override;
  void TriggerAnim() override;
  // The hero's "isSlashBonus" clip; its OpenChest event starts the reactions.
  void TriggerPlayerAnim() override;
  // The three reactions one after another; the group leaves the floor at once.
  void TriggerEnemyAnim() override;
  // Not supported.
  void TriggerAnimDamage() override;
  void TriggerRagdoll() override {}

 private:
  // Read and written by the shared property accessors.
  friend class InteractableProperties<PrincessSlap>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::PRINCESS;
  engine::Ref<Floor> floor;
  engine::Ref<BattleLevel> lobbyManager;
};
