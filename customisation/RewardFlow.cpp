/*
 * Keeps the place on the reward track in the player's stored data and finds screens by name.
 * NextReward only counts upward, and CurrentReward brings an index past the end back to the start,
 * so the track repeats.
 */
#include "customisation/RewardFlow.h"

#include "core/GameManager.h"
#include "customisation/DataRewardEndGame.h"
#include "customisation/RewardEndGame.h"
#include "progress/PlayerDataManager.h"
#include "ui/framework/UICanvas.h"
#include "ui/framework/UiController.h"

namespace {
// The track set on the player data comes first; the standard one stands in when there is none.
const DataRewardEndGame& Track() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (store && store->DataRewardEndGame()) return *store->DataRewardEndGame();
  return DataRewardEndGame::Standard();
}
}  // namespace

bool RewardFlow::CurrentReward(RewardEndGame& out) {
  const DataRewardEndGame& track = Track();
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (track.Datas.empty() || !store) return false;
  int index = store->GetCurrentIndexRewardEndGame();
  // With 5 rewards, NextReward turns index 4 into 5 and the next call here stores and uses 0. When
  // the method returns false, out is left untouched.
  if (index < 0 || index >= static_cast<int>(track.Datas.size())) {
    store->SetCurrentIndexRewardEndGame(0);
    index = 0;
  }
  out = track.Datas[index];
  return true;
}

void RewardFlow::NextReward() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (!store) return;
  const int index = store->GetCurrentIndexRewardEndGame();
  store->SetProcessReceiveRewardEndGame(0);
  store->SetCurrentIndexRewardEndGame(index + 1);
}

// Without player data an item counts as not owned.
bool RewardFlow::IsOwned(const RewardEndGame& reward) {
  PlayerDataManager* store = PlayerDataManager::Instance();
  return store && store->GetUnlockSkin(reward.Type, reward.Id);
}

// Null when there is no UI controller, no entry of that name, or its screen is not a UICanvas.
UICanvas* RewardFlow::ScreenNamed(const std::string& typeName) {
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm ? gm->UiController() : nullptr;
  if (!ui) return nullptr;
  for (const UiController::Entry& e : ui->Screens())
    if (e.name == typeName) return dynamic_cast<UICanvas*>(e.screen.get());
  return nullptr;
}

void RewardFlow::ActiveMainLobby() {
  if (UICanvas* lobby = ScreenNamed("UiMainLobby")) lobby->Show(true, true);
}
