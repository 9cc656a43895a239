#pragma once

#include <map>
#include <string>

// Typed reads of the remote configuration, each with the default to use while the service has
// no value. The analytics start-up initialises it and asks for one fetch per run.
// Remote keys: "config_check_internet" (bool), "config_show_rate_game" (integer),
// "next_reward_end_game_user_lose_it" (bool).
class VexonRemoteConfig {
 public:
  // Runs once per process.
  static void RemoteConfigFirebaseInit();
  static void FetchData();

  static bool GetBoolConfig(const std::string& key, bool defaultValue);
  static int GetIntConfig(const std::string& key, int defaultValue);
  static float GetFloatConfig(const std::string& key, float defaultValue);
  static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);

  // The secondary table, filled at initialisation from the settings-store text "CONFIG_CACHED".
  static std::string PlayfabStringConfig(const std::string& key, const std::string& defaultValue);
  static int PlayfabIntConfig(const std::string& key, int defaultValue);
  static float PlayfabFloatConfig(const std::string& key, float defaultValue);
  static bool PlayfabBoolConfig(const std::string& key, bool defaultValue);
  // Replaces the table when given one.
  static void OnLoadConfig(const std::map<std::string, std::string>* table);

  static void DebugLog(const std::string& text);

  static bool isInit() { return isInit_; }
  static bool InitSuccess() { return initSuccess_; }

  // Forgets the initialisation and the table, as a new process would start (tests).
  static void Reset();

  // Whole-text parses that allow surrounding white space and a sign; none otherwise.
  static bool ParseInt(const std::string& text, int& value);
  static bool ParseFloat(const std::string& text, float& value);

 private:
  static inline bool isInit_ = false;
  static inline bool initSuccess_ = false;
  static inline std::map<std::string, std::string> playfabConfig;
  static inline int generation_ = 0;  // answers meant for a run before Reset are dropped
};
