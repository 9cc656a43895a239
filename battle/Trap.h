#pragma once

#include "battle/BattleTypes.h"
#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

class Floor;
class BattleLevel;
namespace engine {
class TextMesh;
}

// A trap on an enemy floor: met by the hero, it applies its operator to the hero's power at
// once, snaps shut and vanishes; a hero left at 0 or less dies 0.3 seconds later. The
// subclasses add the closing animation and hand control back when it is over.
class Trap : public engine::Component, public InteractableProperties<Trap> {
 public:
  static constexpr float kDeathDelay = 0.3f;
  static constexpr int kVibrateMs = 100;

  // Traps have no animator: both log an error and change nothing.
  engine::Animator* Anim() const override;
  void SetAnim(engine::Animator* anim) override;

  // Label and level manager.
  void Start() override;
  void DoMath() override;
  // The hero's damage reaction, the closing, then the arithmetic.
  void TriggerAnim() override;
  // Not supported: no clip of a fight against a trap reaches them.
  void TriggerAnimDamage() override;
  void TriggerEnemyAnim() override;
  void TriggerPlayerAnim() override;
  void TriggerRagdoll() override;

  // "+5", "-3", "x2", "÷2"; an operator outside the four leaves `current` as it is.
  static std::string LabelText(::MathOperator op, int power, const std::string& current);

 protected:
  // After the closing: off the floor, then on to the last enemy, the chest or the princess
  // by itself, or control back to the player.
  void FinishClosing();
  bool CheckAutoTarget();
  bool CheckFloor();

  engine::Ref<engine::TextMesh> PowerText;
  engine::Ref<BattleLevel> lobbyManager;
  // Read and written by the shared property accessors.
  friend class InteractableProperties<Trap>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::SUB;
  ::InteractableType interactableType = ::InteractableType::TRAP;
  engine::Ref<Floor> floor;
  engine::Tween tweenCoin;
  int tmpCoin = 0;

 private:
  engine::Routine KillHeroAfterDelay();
  // Moves the hero to `target`'s landing spot in `seconds` and starts the fight there.
  void MoveHeroTo(Floor* target, float seconds, bool running);
};
