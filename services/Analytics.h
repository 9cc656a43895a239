#pragma once

#include <string>
#include <vector>

#include "platform/services/IAnalyticsService.h"

// The event facade of the game. Every operation does nothing until the analytics platform has
// been initialised (GameService.FirebaseInitialized).
class Analytics {
 public:
  static void LogEventByName(const std::string& name);
  static void SetUserProperty(const std::string& key, const std::string& value);
  static void LogTapToPlay();
  // Once per installation, guarded by the settings-store flag "first_use_joystik".
  static void LogFirstLogJoystick();
  static void LogEndGameWin(int lvl);   // "level_win_007"
  static void LogEndGameLose(int lvl);  // "level_lose_007"
  static void LogEventWatchVideo(const std::string& name);

  // An event with named parameters, in the order given.
  static void LogEvent(const std::string& name,
                       const std::vector<engine::AnalyticsParameter>& parameters);
  static bool IsReady();
  // `prefix` followed by the level written with at least three digits.
  static std::string LevelEventName(const std::string& prefix, int lvl);
};
