#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where a value came from: nowhere (Static: empty text), the in-app defaults, or a fetch.
enum class ValueSource { Static, Default, Remote };

struct RemoteValue {
  std::string text;
  ValueSource source = ValueSource::Static;

  const std::string& AsString() const { return text; }
  // "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off"/"" in any case; none otherwise.
  std::optional<bool> AsBool() const;
  // The whole text as a number, or none.
  std::optional<int64_t> AsLong() const;
  std::optional<double> AsDouble() const;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
// How an asynchronous request ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

const char* ToString(ValueSource source);
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);
const char* ToString(TaskOutcome outcome);

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::chrono::system_clock::time_point fetchTime{};  // of the last successful fetch
  std::chrono::system_clock::time_point throttledEndTime{};
};

// The remote-configuration service: defaults, fetch (values younger than the cache expiry
// are not fetched again), activate, read. Answers arrive on the main thread.
class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults,
                           std::function<void(TaskOutcome)> onDone) = 0;
  virtual void Fetch(std::chrono::seconds cacheExpiration,
                     std::function<void(TaskOutcome)> onDone) = 0;
  // Makes the last fetched values the active ones; true when that changed anything.
  virtual void Activate(std::function<void(bool)> onDone) = 0;
  virtual RemoteValue GetValue(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual FetchInfo info() const = 0;
};

}  // namespace engine
