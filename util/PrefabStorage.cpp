/*
 * Tracks the PrefabStorage in use: Awake registers it, OnDestroy clears it, and Instance searches
 * the scene only when none is registered, returning null if that finds nothing.
 */
#include "util/PrefabStorage.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
engine::Ref<PrefabStorage> registered;
}

PrefabStorage* PrefabStorage::Instance() {
  if (PrefabStorage* store = registered.get()) return store;
  std::vector<PrefabStorage*> stores = engine::FindObjectsOfType<PrefabStorage>();
  if (stores.empty()) return nullptr;
  for (size_t i = 1; i < stores.size(); ++i) {
    engine::Debug::LogWarning("There shouldn't be more than one PrefabStorage!");
    engine::Destroy(stores[i]->gameObject());
  }
  registered = stores.front();
  return stores.front();
}

void PrefabStorage::Awake() { registered = this; }

void PrefabStorage::OnDestroy() {
  // Destroying an extra store must not clear the entry of the registered one.
  if (registered.get() == this) registered.reset();
}
