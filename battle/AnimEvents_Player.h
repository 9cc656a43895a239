#pragma once

#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

class BattleLevel;
class PlayerController;
namespace engine {
class GameObject;
}

// The hero's clips call these at fixed moments: the weapon landing (TriggerAttack), the final
// blow, a chest lid struck, the landing, the end of the clip. Each turns into game actions on
// the interactable the floor handed the hero; the end of a clip decides what comes next: an
// automatic move to the tower's last enemy, the treasure or the princess, the win of a bonus
// level, or control back to the player.
class AnimEvents_Player : public engine::Component {
 public:
  engine::Ref<PlayerController> playerController;
  std::vector<std::string> ListFxAttack;  // attack effect templates by effect number
  // Anchors 0, 1 and 2 of TriggerFxAttack, TriggerFxAttackPos1 and TriggerFxAttackPos2.
  std::vector<engine::Ref<engine::GameObject>> ListFxPos;

  static constexpr float kHandBackDelay = 0.1f;
  static constexpr float kLastEnemyMove = 0.25f;
  static constexpr float kRunMove = 1.0f;
  static constexpr int kHitBuzz = 50;

  void Start() override;
  void OnAnimationEvent(const std::string& function, int intParameter) override;

  void TriggerFxAttack(int fxIndex);
  void TriggerFxAttackPos1(int fxIndex);
  void TriggerFxAttackPos2(int fxIndex);
  void TriggerAttack();
  void FinalAttack();
  void OpenChest();
  void PlayFxLanding();
  void PlayFxHammer();
  void SetControllable();

  // Starts the hero's automatic move to the tower's last enemy, the treasure or the princess
  // when one is due; true when it did.
  bool CheckAutoTarget();

 private:
  bool CheckFloor();
  bool CheckFloorTreasure();
  bool CheckFloorPrincess();
  // The treasure or princess run: the hero runs to `goal` standing alone on its floor.
  bool RunTo(::GameplayType level, ::InteractableType goal);
  void SpawnFxAttack(int fxIndex, int anchor);
  void PlayHitSound();
  engine::Routine HandBackControl();

  engine::Ref<::BattleLevel> lobbyManager;
  engine::Tween tweenCoin;
  int tmpCoin = 0;
};
