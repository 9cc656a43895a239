#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AnimatorOverrider;
class Floor;
class BattleLevel;
class RagdollTrigger;
namespace engine {
class GameObject;
class RuntimeAnimatorController;
class TextMesh;
}  // namespace engine

// The giant beside the towers of a boss level. The in-game state starts its fight once the
// last tower is cleared; powers are compared as for an enemy, the hero grows into a giant, and
// then either the hero's combo kills the boss (the level is won 1.5 s after its death) or the
// boss's attack kills the hero.
class BossController : public engine::Component, public AnimatedInteractable<BossController> {
 public:
  // Scene data of the boss's template.
  engine::Ref<engine::GameObject> fxBloodTransform;
  std::string fxBlood;
  float force = 100.0f;  // the death impulse
  engine::Ref<RagdollTrigger> ragdollTrigger;
  engine::Ref<engine::TextMesh> powerText;
  engine::Ref<engine::Animator> anim;
  std::vector<std::shared_ptr<const engine::RuntimeAnimatorController>> animatorOverrideControllers;
  engine::Ref<::AnimatorOverrider> animatorOverrider;

  static constexpr float kWinDelay = 1.5f;
  static constexpr float kRestCheckSeconds = 2.0f;
  static constexpr int kDeathBuzz = 100;

  void Start() override;

  // Once, from the in-game state: the hero meets the boss.
  void EnterBossFight();

  void DoMath() override;
  void TriggerAnim() override;
  // The hero grows to win, or to lose.
  void TriggerPlayerAnim() override;
  void TriggerEnemyAnim() override;
  void TriggerAnimAttack();
  void TriggerAnimDamage() override;
  void TriggerRagdoll() override;

  bool IsDead() const { return isDead; }

 private:
  engine::Routine WinAfterDelay();
  engine::Routine WatchRest();
  engine::Transform* Model() const;

  // Read and written by the shared property accessors.
  friend class InteractableProperties<BossController>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::BOSS;
  engine::Ref<Floor> floor;
  engine::Ref<::BattleLevel> lobbyManager;
  bool isDead = false;
};
