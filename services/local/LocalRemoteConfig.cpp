/*
 * Serves configuration values from three maps of texts: defaults, the last fetched set and the
 * active set. Fetch answers from the cache, refuses when throttled, or reads the file or address,
 * and either source ends in FetchSucceeded or FetchFailed. Fetched values stay invisible to
 * GetValue until Activate copies them into the active set. The fetched and active sets, along with
 * the fetch times, are loaded on construction and written back as they change, so freshness and
 * throttling carry over from one run to the next.
 */
#include "services/local/LocalRemoteConfig.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/services/IHttpClient.h"

using engine::FetchFailureReason;
using engine::LastFetchStatus;
using engine::TaskOutcome;
using Json = nlohmann::ordered_json;

namespace {

int64_t ToMillis(LocalRemoteConfig::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// None for a time before 1970 or past what the clock can hold (a damaged cache): converting
// those would wrap.
std::optional<LocalRemoteConfig::Clock::time_point> FromMillis(int64_t ms) {
  using Clock = LocalRemoteConfig::Clock;
  // On a clock that counts nanoseconds in 64 bits this is 9,223,372,036,854 ms; one more would
  // overflow when multiplied back up to nanoseconds.
  constexpr int64_t kMax =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration::max()).count();
  if (ms < 0 || ms > kMax) return std::nullopt;
  return Clock::time_point(
      std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(ms)));
}

// Starts from an explicit object because a default Json is null, and an empty map must be written
// as {}.
Json ToJson(const std::map<std::string, std::string>& values) {
  Json out = Json::object();
  for (const auto& [k, v] : values) out[k] = v;
  return out;
}

// Entries that are not strings are dropped and a non-object gives an empty map, so a damaged cache
// section costs only its own values. Nothing valid is lost, since ParseValues has already turned
// every value into text.
std::map<std::string, std::string> TextsOf(const Json& object) {
  std::map<std::string, std::string> out;
  if (!object.is_object()) return out;
  for (const auto& [k, v] : object.items())
    if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteConfigSettings settings,
                                     engine::MainThreadQueue::Poster mainThread, HttpSource http,
                                     std::function<Clock::time_point()> now)
    : settings_(std::move(settings)),
      mainThread_(std::move(mainThread)),
      http_(std::move(http)),
      now_(std::move(now)) {
  LoadCache();
}

// Flattens one level of JSON into texts: {"lives": 3, "ads": true, "promo": null, "levels": [1,
// 2]} gives "3", "true", no entry for promo, and "[1,2]".
std::map<std::string, std::string> LocalRemoteConfig::ParseValues(const std::string& text) {
  Json root;
  // Depth is checked on the raw text, before a tree is built from it.
  if (!engine::JsonDepthWithin(text))
    throw std::runtime_error("not valid JSON: " + engine::JsonTooDeepMessage());
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {  // a syntax error, or a number past a double's range
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object())
    throw std::runtime_error(std::string("expected a JSON object of keys and values, got ") +
                             root.type_name());
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : root.items()) {
    if (value.is_null()) continue;  // no value for this key
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_boolean())
      values[key] = value.get<bool>() ? "true" : "false";
    else
      values[key] = value.dump();  // numbers as written; objects and arrays as JSON text
  }
  return values;
}

// The weak reference is tested when the callback runs, not when it is queued, which is what lets
// posted lambdas capture this. A callback still queued when the service is destroyed is dropped,
// so its onDone is not called.
void LocalRemoteConfig::Post(std::function<void()> callback) {
  std::weak_ptr<int> alive = alive_;
  mainThread_.Post([alive, callback = std::move(callback)] {
    if (!alive.expired()) callback();
  });
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults,
                                    std::function<void(TaskOutcome)> onDone) {
  // Replaces the whole map rather than merging: a key absent from the new defaults is gone.
  defaults_ = defaults;
  Post([onDone] {
    if (onDone) onDone(TaskOutcome::Completed);
  });
}

// The checks run in order: freshness, then the throttle, then the source. With an expiration of
// 3600 s and a success 600 s ago the cache answers; with an expiration of 0 no age is below it, so
// the call goes on to the throttle.
void LocalRemoteConfig::Fetch(std::chrono::seconds cacheExpiration,
                              std::function<void(TaskOutcome)> onDone) {
  const Clock::time_point now = now_();
  // The zero time point stands for no successful fetch yet.
  const bool fetchedBefore = info_.fetchTime != Clock::time_point{};
  // A fetch time ahead of now means the clock was set back; without the middle test the negative
  // age would count as fresh until the clock caught up.
  if (fetchedBefore && now >= info_.fetchTime && now - info_.fetchTime < cacheExpiration) {
    // Young enough: the cached values stand and the source is not asked.
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    Post([onDone] {
      if (onDone) onDone(TaskOutcome::Completed);
    });
    return;
  }
  // Times are appended as fetches happen, so the oldest is at the front and expired ones leave
  // from there. Times ahead of now are dropped too, or a clock set back would keep them counting
  // for longer than the window.
  while (!fetchTimes_.empty() &&
         (now - fetchTimes_.front() >= settings_.throttleWindow || fetchTimes_.front() > now))
    fetchTimes_.pop_front();
  // A negative limit counts as 0, which throttles every fetch that gets this far.
  if (static_cast<int>(fetchTimes_.size()) >= std::max(0, settings_.fetchLimit)) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    // The next slot opens when the oldest counted fetch leaves the window: five fetches from 10:00
    // to 10:20 with a one-hour window end the throttle at 11:00. With a limit of 0 the list may be
    // empty, so now stands in.
    info_.throttledEndTime =
        (fetchTimes_.empty() ? now : fetchTimes_.front()) + settings_.throttleWindow;
    SaveCache();
    Post([onDone] {
      if (onDone) onDone(TaskOutcome::Faulted);
    });
    return;
  }
  // The attempt is counted and saved before its outcome is known, so failed fetches use up the
  // limit and a restart does not reset it.
  fetchTimes_.push_back(now);
  info_.lastFetchStatus = LastFetchStatus::Pending;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  SaveCache();
  if (settings_.url.empty())
    FetchFile(std::move(onDone));
  else
    FetchUrl(std::move(onDone));
}

// The file is read at once on the calling thread; only the outcome is posted, so the status stays
// Pending until a later frame.
void LocalRemoteConfig::FetchFile(std::function<void(TaskOutcome)> onDone) {
  const std::string name = settings_.valuesFile.string();
  std::error_code ec;
  if (settings_.valuesFile.empty() || !std::filesystem::is_regular_file(settings_.valuesFile, ec)) {
    std::string why = (name.empty() ? std::string("remote config") : name) +
                      ": no remote values to fetch (the file does not exist)";
    Post([this, why, onDone] { FetchFailed(why, onDone, /*missing=*/true); });
    return;
  }
  std::string why;
  Values values;
  // The size is checked before reading so that an oversized file is not loaded. The default limit
  // is 1,048,576 bytes, and a file of exactly that size passes.
  const auto size = std::filesystem::file_size(settings_.valuesFile, ec);
  if (ec || size > settings_.maxBytes) {
    why = name + ": " +
          (ec ? "cannot be read: " + ec.message()
              : "larger than the limit of " + std::to_string(settings_.maxBytes) + " bytes");
  } else {
    std::ifstream in(settings_.valuesFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file does not count as a read error here; its empty text goes on to ParseValues,
    // which rejects it as invalid JSON.
    if (!in && !in.eof()) {
      why = name + ": cannot be read";
    } else {
      try {
        values = ParseValues(text.str());
      } catch (const std::exception& e) {
        why = name + ": " + e.what();
      }
    }
  }
  // An empty reason means success. The lambda is mutable so that the values can be moved out of
  // it.
  Post([this, why, values = std::move(values), onDone]() mutable {
    if (why.empty())
      FetchSucceeded(std::move(values), onDone);
    else
      FetchFailed(why, onDone);
  });
}

void LocalRemoteConfig::FetchUrl(std::function<void(TaskOutcome)> onDone) {
  engine::HttpRequest request;
  request.url = settings_.url;
  request.timeoutSeconds = settings_.httpTimeoutSeconds;
  request.maxBodyBytes = settings_.maxBytes;
  request.headers = {{"Accept", "application/json"}};
  // The HTTP answer does not go through Post, so it needs its own check that the service still
  // exists before touching this.
  std::weak_ptr<int> alive = alive_;
  http_().Get(std::move(request), [this, alive, onDone,
                                   url = settings_.url](engine::HttpResponse response) {
    if (alive.expired()) return;
    if (!response.ok()) {
      std::string why = response.error != engine::HttpError::None
                            ? response.errorMessage
                            : "answered with HTTP status " + std::to_string(response.status);
      // The address is put in front only when the client's message does not already begin with it,
      // so the log names it once.
      if (why.rfind(url, 0) != 0) why = url + ": " + why;
      FetchFailed(why, onDone);
      return;
    }
    try {
      FetchSucceeded(ParseValues(response.body), onDone);
    } catch (const std::exception& e) {
      FetchFailed(url + ": " + e.what(), onDone);
    }
  });
}

void LocalRemoteConfig::FetchSucceeded(Values values,
                                       const std::function<void(TaskOutcome)>& onDone) {
  // The new set replaces the old one entirely, so keys removed at the source disappear at the next
  // activation.
  fetched_ = std::move(values);
  fetchedUnactivated_ = true;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  // Set only on success and at the moment of the answer, so a slow fetch does not shorten the
  // cache life and a failed one does not extend it.
  info_.fetchTime = now_();
  SaveCache();
  if (onDone) onDone(TaskOutcome::Completed);
}

void LocalRemoteConfig::FetchFailed(const std::string& why,
                                    const std::function<void(TaskOutcome)>& onDone, bool missing) {
  // A desktop without a values file is ordinary; a broken source is an error.
  if (missing)
    engine::Debug::LogWarning(why);
  else
    engine::Debug::LogError(why + "; the values already fetched stay");
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = FetchFailureReason::Error;
  SaveCache();
  if (onDone) onDone(TaskOutcome::Faulted);
}

void LocalRemoteConfig::Activate(std::function<void(bool)> onDone) {
  // Compared before the copy. Fetching the same values again, or activating twice in a row,
  // reports false.
  const bool changed = fetchedUnactivated_ && fetched_ != active_;
  if (fetchedUnactivated_) {
    active_ = fetched_;
    fetchedUnactivated_ = false;
    SaveCache();
  }
  Post([onDone, changed] {
    if (onDone) onDone(changed);
  });
}

// Active values win over defaults; a key in neither map gets a default-constructed RemoteValue.
engine::RemoteValue LocalRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end())
    return {it->second, engine::ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end())
    return {it->second, engine::ValueSource::Default};
  return {};
}

// The set lists a key held in both maps once, and puts the result in sorted order.
std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::set<std::string> keys;
  for (const auto& [k, v] : active_) keys.insert(k);
  for (const auto& [k, v] : defaults_) keys.insert(k);
  return {keys.begin(), keys.end()};
}

void LocalRemoteConfig::LoadCache() {
  if (settings_.cacheFile.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(settings_.cacheFile, ec)) return;
  std::ifstream in(settings_.cacheFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Parsing without exceptions gives a discarded value on a syntax error. Text nested too deeply
  // is given the same value, so one branch below handles both.
  Json root = engine::JsonDepthWithin(text.str()) ? Json::parse(text.str(), nullptr, false)
                                                  : Json(Json::value_t::discarded);
  if (root.is_discarded() || !root.is_object()) {
    engine::Debug::LogError(settings_.cacheFile.string() +
                            ": not a remote-config cache; starting without cached values");
    return;
  }
  fetched_ = TextsOf(root.value("fetched", Json::object()));
  active_ = TextsOf(root.value("active", Json::object()));
  fetchedUnactivated_ = root.value("fetchedUnactivated", false);
  // An unsigned number above INT64_MAX would turn negative or wrap in int64_t, so it is passed as
  // -1, which FromMillis refuses. A refused time is skipped and the rest of the cache is still
  // used.
  auto timeOf = [&](const Json& t) -> std::optional<Clock::time_point> {
    auto time =
        t.is_number_unsigned() || t.is_number_integer()
            ? FromMillis(t.is_number_unsigned() && t.get<uint64_t>() > INT64_MAX ? -1
                                                                                 : t.get<int64_t>())
            : std::nullopt;
    if (!time)
      engine::Debug::LogWarning(settings_.cacheFile.string() + ": the time " + t.dump() +
                                " is not a time the clock can hold; it is ignored");
    return time;
  };
  if (root.contains("fetchTime"))
    if (auto t = timeOf(root["fetchTime"])) info_.fetchTime = *t;
  if (root.contains("fetchTimes") && root["fetchTimes"].is_array())
    for (const Json& entry : root["fetchTimes"])
      if (auto t = timeOf(entry)) fetchTimes_.push_back(*t);
  // The last fetch's status belongs to the run that made it.
  if (info_.fetchTime != Clock::time_point{}) info_.lastFetchStatus = LastFetchStatus::Success;
}

// A fetch time that was never set is left out, so loading finds no key and still sees no
// successful fetch.
void LocalRemoteConfig::SaveCache() const {
  if (settings_.cacheFile.empty()) return;
  Json root;
  root["active"] = ToJson(active_);
  root["fetched"] = ToJson(fetched_);
  root["fetchedUnactivated"] = fetchedUnactivated_;
  if (info_.fetchTime != Clock::time_point{}) root["fetchTime"] = ToMillis(info_.fetchTime);
  Json times = Json::array();
  for (auto t : fetchTimes_) times.push_back(ToMillis(t));
  root["fetchTimes"] = times;
  // Written aside and renamed over, so a crash never leaves half a cache.
  std::filesystem::path temp = settings_.cacheFile;
  // The temporary file sits beside the cache because a rename cannot cross file systems.
  temp += ".tmp";
  {
    // The block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Invalid UTF-8 in a value is written as the replacement character; the default handler would
    // throw here.
    out << root.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
    // Returning before the rename leaves the previous cache file in place.
    if (!out) {
      engine::Debug::LogError(temp.string() + ": cannot write the remote-config cache");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, settings_.cacheFile, ec);
  if (ec)
    engine::Debug::LogError(settings_.cacheFile.string() +
                            ": cannot replace the remote-config cache: " + ec.message());
}
