#pragma once

#include <string>

#include <glm/glm.hpp>

#include "battle/BattleTypes.h"
#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Floor;
class BattleLevel;
namespace engine {
class GameObject;
}

// The chest of a treasure level: the hero opens it, its coin rises and flies to the coin
// counter (10 coins as it has risen, 10 as it arrives) and the level is won.
class Treasure : public engine::Component, public InteractableProperties<Treasure> {
 public:
  static constexpr int kCoinsRisen = 10;
  static constexpr int kCoinsArrived = 10;
  static constexpr float kLidAngle = 120.0f;
  static constexpr float kLidSeconds = 0.25f;
  static constexpr float kCoinScale = 2.0f;
  static constexpr float kCoinGrowSeconds = 0.25f;
  static constexpr float kCoinRise = 0.5f;
  static constexpr float kCoinRiseSeconds = 0.35f;
  static constexpr float kCoinSoundDelay = 0.5f;
  static constexpr float kFlightSeconds = 0.25f;
  static constexpr int kVibrateMs = 50;

  engine::Ref<engine::GameObject> chestLid;
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::GameObject> fxOpenChestTransform;
  std::string fxOpenChest;  // effect template, from the object pool

  // A chest has no animator: both log an error and change nothing.
  engine::Animator* Anim() const override;
  void SetAnim(engine::Animator* anim) override;

  void Start() override;
  void DoMath() override {}
  void TriggerAnim() override;
  // The hero's "isOpenChest" clip; its OpenChest event opens the chest.
  void TriggerPlayerAnim() override;
  // Opens, pays and wins the level.
  void TriggerEnemyAnim() override;
  void TriggerAnimDamage() override {}
  // Not supported.
  void TriggerRagdoll() override;

  // Where flying coins aim: the top bar's coin counter, from the screen into the world through
  // the main camera. None when either is missing.
  static bool CoinCounterPoint(glm::vec3& out);
  // Pays through the game manager's profile.
  static void AddGold(int amount, const std::string& label);

 private:
  engine::Routine PlayCoinSoundLater();
  void FlyCoin();

  // Read and written by the shared property accessors.
  friend class InteractableProperties<Treasure>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::TREASURE;
  engine::Ref<Floor> floor;
  engine::Ref<BattleLevel> lobbyManager;
};
