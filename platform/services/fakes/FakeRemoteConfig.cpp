/*
 * Moves values through separate maps: Fetch fills fetched_, Activate copies that to active_, and
 * only then do reads see them. These changes happen inside the answers, so while held nothing
 * moves, though the calls are already counted.
 */
#include "platform/services/fakes/FakeRemoteConfig.h"

#include <set>

namespace engine {

void FakeRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults,
                                   std::function<void(TaskOutcome)> onDone) {
  answers.Answer([this, defaults, onDone] {
    // Replaces the whole map without merging; any other outcome keeps the old defaults.
    if (setDefaultsOutcome == TaskOutcome::Completed) defaults_ = defaults;
    if (onDone) onDone(setDefaultsOutcome);
  });
}

void FakeRemoteConfig::Fetch(std::chrono::seconds cacheExpiration,
                             std::function<void(TaskOutcome)> onDone) {
  fetches.push_back(cacheExpiration);
  answers.Answer([this, onDone] {
    info_.lastFetchStatus = fetchStatus;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    // What is stored follows fetchStatus, while the callback gets fetchOutcome, so a test should
    // script both to agree.
    if (fetchStatus == LastFetchStatus::Success) {
      fetched_ = remoteValues;
      fetchedUnactivated_ = true;
      info_.fetchTime = now();
    } else if (fetchStatus == LastFetchStatus::Failure) {
      info_.lastFetchFailureReason = failureReason;
      if (failureReason == FetchFailureReason::Throttled) info_.throttledEndTime = throttledEndTime;
    }
    if (onDone) onDone(fetchOutcome);
  });
}

void FakeRemoteConfig::Activate(std::function<void(bool)> onDone) {
  ++activations;
  answers.Answer([this, onDone] {
    // Compared before the copy, which would make the maps equal. With a=1 active, fetching a=2
    // reports true, and fetching a=1 again reports false.
    bool changed = fetchedUnactivated_ && fetched_ != active_;
    if (fetchedUnactivated_) active_ = fetched_;
    fetchedUnactivated_ = false;
    if (onDone) onDone(changed);
  });
}

RemoteValue FakeRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end())
    return {it->second, ValueSource::Default};
  return {};
}

std::vector<std::string> FakeRemoteConfig::Keys() const {
  // The set lists a key found in both maps once, and sorts the result.
  std::set<std::string> keys;
  for (const auto& [k, v] : active_) keys.insert(k);
  for (const auto& [k, v] : defaults_) keys.insert(k);
  return {keys.begin(), keys.end()};
}

}  // namespace engine
