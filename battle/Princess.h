#pragma once

#include "battle/BattleTypes.h"
#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Floor;
class BattleLevel;
namespace engine {
class Animator;
}

// The goal of a princess level: reaching her wins, whatever the hero's power; hero and
// princess play their win clips and the level ends a second later. While the hero's power is
// below 1 she shows her lose clip.
class Princess : public engine::Component, public AnimatedInteractable<Princess> {
 public:
  static constexpr float kWinDelay = 1.0f;

  engine::Ref<engine::Animator> anim;

  void Start() override;
  // The lose pose, every frame once the hero is down to nothing.
  void Update() override;

  void DoMath() override {}
  // Both win clips, the girl's sound, and the level's win a second later.
  void TriggerAnim() override;
  void TriggerPlayerAnim() override;
  void TriggerEnemyAnim() override;
  void TriggerAnimDamage() override {}
  void TriggerRagdoll() override {}

  bool IsEndgame() const { return isEndgame; }
  void SetIsEndgame(bool value) { isEndgame = value; }

 private:
  engine::Routine WinAfterDelay();

  // Read and written by the shared property accessors.
  friend class InteractableProperties<Princess>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::PRINCESS;
  engine::Ref<Floor> floor;
  engine::Ref<BattleLevel> lobbyManager;
  bool isEndgame = false;
};
