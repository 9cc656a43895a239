/*
 * Reads and changes the coin and key totals through the player data store, keeping no copy here. A
 * change writes the new total before raising the event, so a listener that reads the store finds
 * the new amount.
 */
#include "core/Profile.h"

#include "platform/core/Log.h"
#include "progress/PlayerDataManager.h"

namespace {
// Without a store the error is logged, reads give 0 and changes are dropped.
PlayerDataManager* Store() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (!store) engine::Debug::LogError("Profile: no player data store");
  return store;
}
}  // namespace

int Profile::GetGold() const {
  PlayerDataManager* store = Store();
  return store ? store->GetGold() : 0;
}

void Profile::AddGold(int goldBonus, const std::string&) {
  PlayerDataManager* store = Store();
  if (!store) return;
  store->SetGold(store->GetGold() + goldBonus);
  if (store->actionUITop.HasListeners()) store->actionUITop.Invoke(TypeItem::Coin);
}

int Profile::GetKey() const {
  PlayerDataManager* store = Store();
  return store ? store->GetKey() : 0;
}

void Profile::AddKey(int amount, const std::string&) {
  PlayerDataManager* store = Store();
  if (!store) return;
  store->SetKey(store->GetKey() + amount);
  if (amount == 1 && store->actionUITop.HasListeners()) store->actionUITop.Invoke(TypeItem::Key);
}
