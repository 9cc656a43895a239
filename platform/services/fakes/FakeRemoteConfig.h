#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/IRemoteConfigService.h"
#include "platform/services/fakes/FakeAnswers.h"

namespace engine {

// Remote configuration with a scripted server: a fetch ends as `fetchOutcome` and leaves
// `fetchStatus` (a successful one brings `remoteValues`, to be activated); reads look at the
// activated values, then the defaults.
class FakeRemoteConfig : public IRemoteConfigService {
 public:
  FakeAnswers answers;
  std::map<std::string, std::string> remoteValues;
  TaskOutcome setDefaultsOutcome = TaskOutcome::Completed;
  TaskOutcome fetchOutcome = TaskOutcome::Completed;
  LastFetchStatus fetchStatus = LastFetchStatus::Success;
  FetchFailureReason failureReason = FetchFailureReason::None;  // when fetchStatus is Failure
  std::chrono::system_clock::time_point throttledEndTime{};
  std::function<std::chrono::system_clock::time_point()> now = [] {
    return std::chrono::system_clock::now();
  };

  std::vector<std::chrono::seconds> fetches;  // the cache expiry of each fetch asked for
  int activations = 0;

  void SetDefaults(const std::map<std::string, std::string>& defaults,
                   std::function<void(TaskOutcome)> onDone) override;
  void Fetch(std::chrono::seconds cacheExpiration,
             std::function<void(TaskOutcome)> onDone) override;
  void Activate(std::function<void(bool)> onDone) override;
  RemoteValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;
  FetchInfo info() const override { return info_; }

 private:
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool fetchedUnactivated_ = false;
  FetchInfo info_;
};

}  // namespace engine
