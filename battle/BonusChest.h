#pragma once

#include <array>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Floor;
class BattleLevel;
namespace engine {
class GameObject;
}

// Three chests in a row on a floor of a bonus level: the hero slashes them open one after
// another and each coin pays 10 as it starts to rise and 10 as it reaches the coin counter.
class BonusChest : public engine::Component, public InteractableProperties<BonusChest> {
 public:
  static constexpr int kChests = 3;
  static constexpr int kCoinsRising = 10;
  static constexpr int kCoinsArrived = 10;
  static constexpr float kLidAngle = 120.0f;
  static constexpr float kStepSeconds = 0.1f;  // lid, coin growth and rise of one chest
  static constexpr float kCoinScale = 2.0f;
  static constexpr float kCoinRise = 1.0f;
  static constexpr float kFlightDelay = 0.1f;
  static constexpr float kFlightSeconds = 0.25f;
  static constexpr int kVibrateMs = 50;

  engine::Ref<engine::GameObject> chestLid, chestLid1, chestLid2;
  engine::Ref<engine::GameObject> coin, coin1, coin2;
  engine::Ref<engine::GameObject> fxOpenChestTransform, fxOpenChestTransform1,
      fxOpenChestTransform2;
  std::string fxOpenChest;  // effect template, from the object pool

  // No animator: both log an error and change nothing.
  engine::Animator* Anim() const override;
  void SetAnim(engine::Animator* anim) override;

  void Start() override;
  // Not supported.
  void DoMath() override;
  void TriggerAnim() override;
  // The hero's "isSlashBonus" clip; its OpenChest event opens the chests.
  void TriggerPlayerAnim() override;
  // Opens the three, one after another, and leaves the floor at once.
  void TriggerEnemyAnim() override;
  // Not supported.
  void TriggerAnimDamage() override;
  void TriggerRagdoll() override;

 private:
  // Read and written by the shared property accessors.
  friend class InteractableProperties<BonusChest>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::TREASURE;
  engine::Ref<Floor> floor;
  engine::Ref<BattleLevel> lobbyManager;
};
