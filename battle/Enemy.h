#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/EnemyType.h"
#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/MaterialPropertyBlock.h"

class AnimatorOverrider;
class BattleLevel;
class RagdollTrigger;
namespace engine {
class GameObject;
class Renderer;
class RuntimeAnimatorController;
class TextMesh;
}  // namespace engine

// A stick-figure fighter on an enemy floor. Met by the hero, it compares powers at once: the
// hero attacks and the enemy dies as a ragdoll that dissolves once it lies still, or the enemy
// attacks and the hero dies.
class Enemy : public engine::Component, public AnimatedInteractable<Enemy> {
 public:
  // Scene data of the enemy's template.
  std::vector<engine::Ref<engine::Renderer>> ListRenderer;  // what the dissolve acts on
  engine::Ref<engine::GameObject> fxBloodTransform;
  std::string fxBlood;
  float force = 10.0f;  // the death impulse
  engine::Ref<RagdollTrigger> ragdollTrigger;
  engine::Ref<engine::TextMesh> powerText;
  ::EnemyType enemyType = ::EnemyType::Enemy_Empty;
  engine::Ref<engine::Animator> anim;
  std::vector<std::shared_ptr<const engine::RuntimeAnimatorController>> animatorOverrideControllers;
  engine::Ref<::AnimatorOverrider> animatorOverrider;

  static constexpr float kRestCheckSeconds = 1.5f;
  static constexpr float kDissolveSeconds = 2.0f;
  static constexpr int kDeathBuzz = 100;

  void Start() override;

  ::EnemyType EnemyType() const { return enemyType; }

  // The hero's power changes by this enemy's operator and power.
  void DoMath() override;
  // Decides the fight: the hero wins only when strictly stronger.
  void TriggerAnim() override;
  void TriggerPlayerAnim() override;
  void TriggerEnemyAnim() override;
  void TriggerAnimAttack();
  void TriggerAnimDamage() override;
  // Leaves the floor, thrown off as a ragdoll; dissolves once it has come to rest.
  void TriggerRagdoll() override;

  bool IsDissolving() const { return dissolving; }

 private:
  engine::Routine WatchRest();
  engine::Routine Dissolve(float duration);
  void SetDissolve(float value);

  // Read and written by the shared property accessors.
  friend class InteractableProperties<Enemy>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::ENEMY;
  engine::Ref<Floor> floor;
  engine::Ref<::BattleLevel> testManager;
  engine::MaterialPropertyBlock propBlock;
  bool dissolving = false;
};
