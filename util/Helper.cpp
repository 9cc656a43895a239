/*
 * Formats clock texts, converts date-time texts to time points and back, tests for a new day and
 * draws a coin reward. ParseLocal does the reading for both CheckNewDay and ParseDateTime, which
 * then pass the fields to mktime, so texts are taken in the machine's local time zone.
 */
#include "util/Helper.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "platform/core/Random.h"

namespace {

std::string TwoDigits(int n) { return n <= 9 ? "0" + std::to_string(n) : std::to_string(n); }

std::optional<std::tm> ParseLocal(const std::string& text) {
  for (const char* format : {"%Y-%m-%d %H:%M:%S", "%Y-%m-%d"}) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, format);
    if (in.fail()) continue;
    in >> std::ws;
    // Left-over text rejects the format, so "2024-05-01 noon" matches neither one and gives
    // nullopt.
    if (!in.eof()) continue;
    return tm;
  }
  return std::nullopt;
}

}  // namespace

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
  if (isSpaceSpecial) return TwoDigits(minute) + "M" + " " + TwoDigits(second) + "S";
  return TwoDigits(minute) + ":" + TwoDigits(second);
}

int Helper::GetRandomGoldReward() { return engine::Random::Range(100, 250); }

bool Helper::CheckNewDay(const std::string& stringTimeCheck, bool isUnbiasedTime) {
  return CheckNewDay(stringTimeCheck, isUnbiasedTime, Clock::now());
}

bool Helper::CheckNewDay(const std::string& stringTimeCheck, bool isUnbiasedTime,
                         Clock::time_point now) {
  if (stringTimeCheck.empty()) return true;
  std::optional<std::tm> stamp = ParseLocal(stringTimeCheck);
  if (!stamp) return true;
  stamp->tm_hour = stamp->tm_min = stamp->tm_sec = 0;
  // -1 makes mktime work out daylight saving for that date; the 0 left by ParseLocal would claim
  // standard time and shift summer stamps by an hour.
  stamp->tm_isdst = -1;
  std::time_t midnight = std::mktime(&*stamp);
  if (midnight == static_cast<std::time_t>(-1)) return true;
  // A stamp of 2024-05-01 13:45 counts from 00:00 that day, so the test turns true 24 hours after
  // that midnight, not at 13:45 the next day. A stamp in the future gives a negative span and so
  // false.
  return now - Clock::from_time_t(midnight) >= std::chrono::hours(24);
}

std::string Helper::FormatDateTime(Clock::time_point time) {
  std::time_t t = Clock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  std::ostringstream out;
  out << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
  return out.str();
}

std::optional<Helper::Clock::time_point> Helper::ParseDateTime(const std::string& text) {
  std::optional<std::tm> tm = ParseLocal(text);
  if (!tm) return std::nullopt;
  tm->tm_isdst = -1;
  std::time_t t = std::mktime(&*tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return Clock::from_time_t(t);
}
