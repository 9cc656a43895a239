/*
 * Forwards static calls to one process-wide SettingsStore, found anew through Store() on each
 * call. The store set by Use comes first; without one, a private in-memory store takes its place,
 * made on first need.
 */
#include "platform/store/PlayerPrefs.h"

#include <memory>

#include "platform/store/SettingsStore.h"

namespace engine {

namespace {

SettingsStore* current = nullptr;
std::unique_ptr<SettingsStore> fallback;

SettingsStore& Fallback() {
  if (!fallback) fallback = std::make_unique<SettingsStore>(SettingsStore::kInMemory);
  return *fallback;
}

}  // namespace

SettingsStore& PlayerPrefs::Store() { return current ? *current : Fallback(); }

// Use(nullptr) destroys the private store, so a reference to it taken earlier from Store() must
// not be used afterwards. The pointer is only borrowed: clear it with Use(nullptr) before
// destroying the store it names.
void PlayerPrefs::Use(SettingsStore* store) {
  current = store;
  // Each switch to the private store starts it empty, so tests do not see each other's keys.
  if (!store) fallback.reset();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}

bool PlayerPrefs::SetInt(const std::string& key, int value) { return Store().SetInt(key, value); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}

bool PlayerPrefs::SetFloat(const std::string& key, float value) {
  return Store().SetFloat(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  return Store().SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }

bool PlayerPrefs::DeleteKey(const std::string& key) { return Store().DeleteKey(key); }

bool PlayerPrefs::DeleteAll() { return Store().DeleteAll(); }

void PlayerPrefs::Save() {}

}  // namespace engine
