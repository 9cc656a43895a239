#pragma once

#include "battle/BattleTypes.h"
#include "battle/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Floor;
class LobbyManager;
namespace engine {
class Animator;
}

// The goal of a princess level: reaching her wins, whatever the hero's power; hero and
// princess play their win clips and the level ends a second later. While the hero's power is
// below 1 she shows her lose clip.
class Princess : public engine::Component, public IInteractable {
 public:
  static constexpr float kWinDelay = 1.0f;

  engine::Ref<engine::Animator> anim;

  int Power() const override { return power; }
  void SetPower(int value) override { power = value; }
  Floor* ParentFloor() const override { return floor.get(); }
  void SetParentFloor(Floor* value) override;
  engine::Animator* Anim() const override { return anim.get(); }
  void SetAnim(engine::Animator* value) override;
  ::MathOperator ArithmeticOperator() const override { return arithmeticOperator; }
  void SetArithmeticOperator(::MathOperator value) override { arithmeticOperator = value; }
  ::InteractableType InteractableType() const override { return interactableType; }
  void SetInteractableType(::InteractableType value) override { interactableType = value; }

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

  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::PRINCESS;
  engine::Ref<Floor> floor;
  engine::Ref<LobbyManager> lobbyManager;
  bool isEndgame = false;
};
