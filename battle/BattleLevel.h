#pragma once

#include <vector>

#include "battle/BattleTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "progress/LevelManager.h"
#include "progress/LevelResult.h"
#include "util/Event.h"

class BossController;
class PlayerController;
class Tower;
class Tower_Player;

// The battle level as the things in it see it: its kind, the hero, the towers in play, the boss,
// and the one way a level ends (Endgame). LobbyManager, which builds the level and runs its
// camera, derives from it; the fighters and items include only this, so the builder can change
// without rebuilding them.
class BattleLevel : public LevelManager {
 public:
  // Delay between an end request and the level manager's result.
  static constexpr float kEndgameWait = 0.75f;

  // The battle level loaded; null once it is gone.
  static BattleLevel* instance();

  void Awake() override;
  void OnDestroy() override;

  // Raises EndRequested and, 0.75 s later, stops this manager's routines and ends the level
  // with `result` (only the first result counts).
  void Endgame(LevelResult result);

  // What happened in the level, for the flow and the screens above: play began (after the
  // introduction), and the end is on its way (an end was asked for, or the boss fight was
  // decided), so the in-level buttons go still.
  Event<> PlayStarted;
  Event<> EndRequested;

  std::vector<Tower*>& ListTower() { return listTower; }
  ::GameplayType GameplayType() const { return gameplayType; }
  ::TowerType TowerType() const { return towerType; }
  ::UnlockType UnlockType() const { return unlockType; }
  int DefaultPlayerPower() const { return defaultPlayerPower; }

  ::PlayerController* PlayerController() const { return playerController.get(); }
  Tower_Player* CurrentTowerPlayer() const { return currentTowerPlayer.get(); }
  void SetCurrentTowerPlayer(Tower_Player* tower);
  Tower* CurrentTower() const { return currentTower.get(); }
  void SetCurrentTower(Tower* tower);
  BossController* Boss() const { return boss.get(); }

 protected:
  std::vector<Tower*> listTower;
  ::GameplayType gameplayType = ::GameplayType::ENEMIES;
  ::TowerType towerType = ::TowerType::HORIZONTAL;
  ::UnlockType unlockType = ::UnlockType::NORMAL;
  int defaultPlayerPower = 0;
  engine::Ref<::PlayerController> playerController;
  engine::Ref<Tower_Player> currentTowerPlayer;
  engine::Ref<Tower> currentTower;
  engine::Ref<BossController> boss;

 private:
  engine::Routine EndgameAfterWait(LevelResult result);
};
