#pragma once

#include "battle/BattleTypes.h"
#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Floor;
class BattleLevel;
namespace engine {
class GameObject;
}

// A key on a floor: picked up, it opens the first locked floor of its tower and shrinks away.
// It never changes the hero's power.
class Key : public engine::Component, public AnimatedInteractable<Key> {
 public:
  static constexpr float kSpinStep = -90.0f;  // degrees about the model's local y
  static constexpr float kSpinSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.25f;

  engine::Ref<engine::GameObject> key;  // the model, spinning while it waits

  void Start() override;
  void DoMath() override {}
  // The hero's pick-up clip, then the unlocking.
  void TriggerAnim() override;
  void TriggerPlayerAnim() override;
  void TriggerEnemyAnim() override;
  void TriggerAnimDamage() override {}
  // The tower calls it on its keys once it is built and locked: the key finds its floor.
  void TriggerRagdoll() override { Init(); }
  // The first floor of the key's tower, in list order, that is locked.
  void Init();

  Floor* LockFloor() const { return lockFloor.get(); }
  void SetLockFloor(Floor* value);

 private:
  engine::Ref<Floor> lockFloor;
  // Read and written by the shared property accessors.
  friend class InteractableProperties<Key>;
  friend class AnimatedInteractable<Key>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::KEYS;
  engine::Ref<Floor> floor;
  engine::Ref<BattleLevel> lobbyManager;
  engine::Ref<engine::Animator> anim;
};
