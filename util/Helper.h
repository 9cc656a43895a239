#pragma once

#include <chrono>
#include <optional>
#include <string>

// Small shared functions: clock texts, the new-day test and the random coin reward.
class Helper {
 public:
  using Clock = std::chrono::system_clock;

  // "05:07", or "05M 07S" when isSpaceSpecial; numbers of 9 or less get a leading "0".
  static std::string FormatTime(int minute, int second, bool isSpaceSpecial);
  // 100 … 249 coins.
  static int GetRandomGoldReward();
  // True for an empty or unreadable text, or when at least one whole day has passed since
  // midnight of the stamp's date. isUnbiasedTime has no effect.
  static bool CheckNewDay(const std::string& stringTimeCheck, bool isUnbiasedTime = false);
  static bool CheckNewDay(const std::string& stringTimeCheck, bool isUnbiasedTime,
                          Clock::time_point now);

  // The local date-time text the game stores ("2024-05-01 13:45:00").
  static std::string FormatDateTime(Clock::time_point time);
  // Reads that text, or a bare date ("2024-05-01", taken as its midnight), as local time.
  static std::optional<Clock::time_point> ParseDateTime(const std::string& text);
};
