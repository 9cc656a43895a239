/*
 * Serves configuration values from two sources: the remote config service, and the playfabConfig
 * table filled from cached JSON or through OnLoadConfig. RemoteConfigFirebaseInit sets up both,
 * and FetchData fetches and activates newer service values. Service getters return the caller's
 * default until initialisation has succeeded, while the Playfab getters depend on the table alone.
 * The state is static, and a generation number lets Reset disown callbacks still under way.
 */
#include "services/VexonRemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/services/IRemoteConfigService.h"
#include "platform/services/Services.h"
#include "platform/store/PlayerPrefs.h"
#include "services/GameService.h"
#include "util/Helper.h"

using engine::FetchFailureReason;
using engine::LastFetchStatus;
using engine::TaskOutcome;

namespace {

engine::IRemoteConfigService& Service() {
  return engine::Engine::Current().System<engine::Services>().remoteConfig();
}

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(space);
  std::string out = text.substr(first, last - first + 1);
  // std::from_chars takes no leading plus, so one is dropped: "+5" becomes "5". "+-5" keeps its
  // plus and therefore fails to parse.
  if (out.size() > 1 && out[0] == '+' && out[1] != '-') out.erase(0, 1);
  return out;
}

template <class T>
bool ParseWhole(const std::string& text, T& value) {
  std::string t = Trimmed(text);
  if (t.empty()) return false;
  T parsed{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
  // The number must use up the whole text: "12abc" stops early and an out-of-range number sets an
  // error. In both cases value is left untouched.
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  value = parsed;
  return true;
}

bool Knows(const std::string& key) {
  // The key list is asked for anew on each lookup, so keys that appear after an activation are
  // found without any bookkeeping here.
  std::vector<std::string> keys = Service().Keys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool VexonRemoteConfig::ParseInt(const std::string& text, int& value) {
  return ParseWhole(text, value);
}

bool VexonRemoteConfig::ParseFloat(const std::string& text, float& value) {
  double parsed = 0;
  if (!ParseWhole(text, parsed)) return false;
  // Parsed as a double first, so "1e39" is refused here as too large for a float, while a tiny
  // "1e-50" becomes 0 instead of failing. Infinity and NaN pass through.
  if (std::isfinite(parsed) && std::fabs(parsed) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(parsed);
  return true;
}

void VexonRemoteConfig::Reset() {
  isInit_ = false;
  initSuccess_ = false;
  playfabConfig.clear();
  // Callbacks compare the number they captured with this one, so those started before the reset no
  // longer change the state.
  ++generation_;
}

void VexonRemoteConfig::DebugLog(const std::string& text) { engine::Debug::Log(text); }

void VexonRemoteConfig::RemoteConfigFirebaseInit() {
  if (isInit_) return;
  // Set before the work starts, so a second call does nothing until Reset, even if this attempt
  // fails.
  isInit_ = true;
  const int generation = generation_;
  Service().SetDefaults({}, [generation](TaskOutcome outcome) {
    if (generation != generation_ || outcome != TaskOutcome::Completed) return;
    DebugLog("RemoteConfig configured and ready!");
    // Opens the service getters; any outcome other than Completed leaves them on their defaults.
    initSuccess_ = true;
  });

  const std::string cached = engine::PlayerPrefs::GetString("CONFIG_CACHED", "");
  if (cached.empty()) return;
  try {
    // The nesting depth is checked before parsing, so overly deep text is turned down before the
    // parser sees it.
    if (!engine::JsonDepthWithin(cached))
      throw std::runtime_error("\"CONFIG_CACHED\": " + engine::JsonTooDeepMessage());
    nlohmann::json root = nlohmann::json::parse(cached);
    if (!root.is_object()) throw std::runtime_error("\"CONFIG_CACHED\" is not a JSON object");
    // Built aside and handed over only when complete, so one array or object among the values
    // rejects the whole cache and leaves playfabConfig as it was. Numbers and booleans are kept as
    // their JSON text, 3 as "3" and true as "true".
    std::map<std::string, std::string> table;
    for (const auto& [key, value] : root.items()) {
      if (value.is_string())
        table[key] = value.get<std::string>();
      else if (value.is_null())
        table[key] = "";
      else if (value.is_primitive())
        table[key] = value.dump();
      else
        throw std::runtime_error("\"CONFIG_CACHED\": the value of \"" + key + "\" is not a text");
    }
    OnLoadConfig(&table);
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
  }
}

void VexonRemoteConfig::FetchData() {
  DebugLog("Fetching data...");
  const int generation = generation_;
  Service().Fetch(std::chrono::hours(3), [generation](TaskOutcome outcome) {
    if (generation != generation_) return;
    // Set for canceled and faulted fetches too, so it marks that the fetch has ended, not that new
    // values came.
    if (GameService* service = GameService::Instance()) service->SetIsLoadRemoteConfigSucces(true);
    switch (outcome) {
      case TaskOutcome::Canceled:
        DebugLog("Fetch canceled.");
        break;
      case TaskOutcome::Faulted:
        DebugLog("Fetch encountered an error.");
        break;
      case TaskOutcome::Completed:
        DebugLog("Fetch completed successfully!");
        break;
    }
    // The outcome above is only logged; the service's own last status decides whether to activate.
    const engine::FetchInfo info = Service().info();
    switch (info.lastFetchStatus) {
      case LastFetchStatus::Success:
        Service().Activate([generation](bool) {
          // Activation ends later still, so the generation is checked a second time.
          if (generation != generation_) return;
          DebugLog("Remote data loaded and ready (last fetch time " +
                   Helper::FormatDateTime(Service().info().fetchTime) + ").");
        });
        break;
      case LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
          DebugLog("Fetch throttled until " + Helper::FormatDateTime(info.throttledEndTime));
        else if (info.lastFetchFailureReason == FetchFailureReason::Error)
          DebugLog("Fetch failed for unknown reason");
        break;
      case LastFetchStatus::Pending:
        DebugLog("Latest Fetch call still pending.");
        break;
    }
  });
}

bool VexonRemoteConfig::GetBoolConfig(const std::string& key, bool defaultValue) {
  if (!initSuccess_ || !Knows(key)) return defaultValue;
  return Service().GetValue(key).AsBool().value_or(defaultValue);
}

int VexonRemoteConfig::GetIntConfig(const std::string& key, int defaultValue) {
  if (!initSuccess_ || !Knows(key)) return defaultValue;
  int value = defaultValue;
  // Text that is not a whole int, such as "12.5", gives the default.
  return ParseInt(Service().GetValue(key).AsString(), value) ? value : defaultValue;
}

float VexonRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue) {
  if (!initSuccess_ || !Knows(key)) return defaultValue;
  float value = defaultValue;
  return ParseFloat(Service().GetValue(key).AsString(), value) ? value : defaultValue;
}

std::string VexonRemoteConfig::GetStringConfig(const std::string& key,
                                               const std::string& defaultValue) {
  if (!initSuccess_ || !Knows(key)) return defaultValue;
  // A known key returns its text even when that is empty; the default stands in only for an
  // unknown key or before initialisation.
  return Service().GetValue(key).AsString();
}

std::string VexonRemoteConfig::PlayfabStringConfig(const std::string& key,
                                                   const std::string& defaultValue) {
  auto it = playfabConfig.find(key);
  // A null in the cached JSON was stored as empty text, so it comes back as "" and not as the
  // default.
  return it == playfabConfig.end() ? defaultValue : it->second;
}

int VexonRemoteConfig::PlayfabIntConfig(const std::string& key, int defaultValue) {
  auto it = playfabConfig.find(key);
  int value = defaultValue;
  return it != playfabConfig.end() && ParseInt(it->second, value) ? value : defaultValue;
}

float VexonRemoteConfig::PlayfabFloatConfig(const std::string& key, float defaultValue) {
  auto it = playfabConfig.find(key);
  float value = defaultValue;
  return it != playfabConfig.end() && ParseFloat(it->second, value) ? value : defaultValue;
}

bool VexonRemoteConfig::PlayfabBoolConfig(const std::string& key, bool defaultValue) {
  auto it = playfabConfig.find(key);
  int value = 0;
  if (it == playfabConfig.end() || !ParseInt(it->second, value)) return defaultValue;
  // Only 1 is true: "0" and "2" give false, while "true" is no integer and gives the default.
  return value == 1;
}

void VexonRemoteConfig::OnLoadConfig(const std::map<std::string, std::string>* table) {
  // Replaces the whole table, dropping keys the new one lacks; a null pointer keeps the current
  // table.
  if (table) playfabConfig = *table;
}
