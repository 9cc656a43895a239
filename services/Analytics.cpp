/*
 * Sends game events to the engine's analytics service, dropping them while GameService is absent
 * or not initialised. The named helpers build an event name or parameter list and end in LogEvent,
 * except the joystick event, which calls the service directly.
 */
#include "services/Analytics.h"

#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/store/PlayerPrefs.h"
#include "services/GameService.h"

namespace {

engine::IAnalyticsService& Service() {
  return engine::Engine::Current().System<engine::Services>().analytics();
}

}  // namespace

bool Analytics::IsReady() {
  GameService* service = GameService::Instance();
  return service && service->FirebaseInitialized();
}

void Analytics::LogEvent(const std::string& name,
                         const std::vector<engine::AnalyticsParameter>& parameters) {
  // Events sent too early are lost, not queued.
  if (!IsReady()) return;
  Service().LogEvent(name, parameters);
}

void Analytics::LogEventByName(const std::string& name) { LogEvent(name, {}); }

void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
  if (!IsReady()) return;
  Service().SetUserProperty(key, value);
}

void Analytics::LogTapToPlay() { LogEventByName("tap_to_play"); }

void Analytics::LogFirstLogJoystick() {
  // Tested before the flag, so a first use that comes too early does not use up the single event.
  if (!IsReady()) return;
  if (engine::PlayerPrefs::GetInt("first_use_joystik", 0) != 0) return;
  Service().LogEvent("first_use_joystik", {});
  engine::PlayerPrefs::SetInt("first_use_joystik", 1);
}

std::string Analytics::LevelEventName(const std::string& prefix, int lvl) {
  // As a "000" format writes it: the sign, then at least three digits.
  const long long magnitude = std::llabs(static_cast<long long>(lvl));
  // Level 7 gives "007", -7 gives "-007" and 1234 stays whole. The wider type keeps the magnitude
  // of the lowest int from overflowing.
  return prefix + (lvl < 0 ? "-" : "") + fmt::format("{:03}", magnitude);
}

void Analytics::LogEndGameWin(int lvl) { LogEventByName(LevelEventName("level_win_", lvl)); }

void Analytics::LogEndGameLose(int lvl) { LogEventByName(LevelEventName("level_lose_", lvl)); }

void Analytics::LogEventWatchVideo(const std::string& name) {
  LogEvent("event_watch_video", {{"watch_video", name}});
}
