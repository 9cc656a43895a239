#pragma once

#include <string>

namespace engine {

class SettingsStore;

// The game's view of the settings store. Every set is written at once (a set returns false
// when the file could not be written now: the value is kept and written later); reading a key that
// holds another type gives the default. The store is not owned: whoever passes it to Use()
// keeps it alive while it is in use. Use(nullptr) switches to a fresh, empty in-memory store.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static bool SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static bool SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();
  // Every set is already durable; kept for callers.
  static void Save();
  // The process-wide backing store; null → a private in-memory one.
  static void Use(SettingsStore* store);
  static SettingsStore& Store();
};

}  // namespace engine
