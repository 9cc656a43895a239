/*
 * Keeps one file-local reference to the loaded level for the fighters and items to reach, and ends
 * the level in two stages: listeners hear of it at once, the result follows from a coroutine after
 * the wait.
 */
#include "battle/BattleLevel.h"

#include "battle/BossController.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"

namespace {
engine::Ref<BattleLevel> current;
}  // namespace

BattleLevel* BattleLevel::instance() { return current.get(); }

void BattleLevel::Awake() {
  LevelManager::Awake();
  current = this;
}

void BattleLevel::OnDestroy() {
  // Clears the reference only if it still names this level; a level that awoke meanwhile keeps its
  // own registration.
  if (current.get() == this) current.reset();
}

void BattleLevel::Endgame(LevelResult result) {
  EndRequested.Invoke();
  StartCoroutine(EndgameAfterWait(result));
}

engine::Routine BattleLevel::EndgameAfterWait(LevelResult result) {
  co_await engine::WaitForSeconds{kEndgameWait};
  // Also cancels the other end requests still waiting, so only this one reaches the gate.
  StopAllCoroutines();
  EndGame(result);
}

void BattleLevel::SetCurrentTowerPlayer(Tower_Player* tower) { currentTowerPlayer = tower; }
void BattleLevel::SetCurrentTower(Tower* tower) { currentTower = tower; }
