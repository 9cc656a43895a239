#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/IRemoteConfigService.h"
#include "platform/services/MainThreadQueue.h"

namespace engine {
class IHttpClient;
}

struct LocalRemoteConfigSettings {
  // A JSON object of keys and values (texts, numbers, booleans), read at each fetch.
  std::filesystem::path valuesFile;
  // When set, each fetch asks this address for that object instead of reading the file.
  std::string url;
  // Fetched and activated values, the last fetch and the recent fetch times, kept across runs
  // as the service's own cache; empty keeps them for this run only.
  std::filesystem::path cacheFile;
  // Fetches that reach the source allowed within the window before further ones are throttled.
  int fetchLimit = 5;
  std::chrono::seconds throttleWindow{3600};
  double httpTimeoutSeconds = 10.0;
  size_t maxBytes = 1u << 20;
};

// The remote-configuration service of a desktop run. A fetch within the cache expiry of the
// last successful one is answered from the cache; past the fetch limit it is throttled;
// otherwise it reads the values file or the address. A source that cannot be read or does not
// hold a JSON object fails the fetch with a logged error naming it, and every value already
// fetched or activated stays. Activation makes the last fetched values the ones read.
// Answers arrive on the main thread on a later frame.
class LocalRemoteConfig : public engine::IRemoteConfigService {
 public:
  using Clock = std::chrono::system_clock;
  using HttpSource = std::function<engine::IHttpClient&()>;

  LocalRemoteConfig(LocalRemoteConfigSettings settings, engine::MainThreadQueue::Poster mainThread,
                    HttpSource http, std::function<Clock::time_point()> now = Clock::now);

  void SetDefaults(const std::map<std::string, std::string>& defaults,
                   std::function<void(engine::TaskOutcome)> onDone) override;
  void Fetch(std::chrono::seconds cacheExpiration,
             std::function<void(engine::TaskOutcome)> onDone) override;
  void Activate(std::function<void(bool)> onDone) override;
  engine::RemoteValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;
  engine::FetchInfo info() const override { return info_; }

  const LocalRemoteConfigSettings& settings() const { return settings_; }
  void SetUrl(std::string url) { settings_.url = std::move(url); }

  // The values of a source as texts; throws std::runtime_error saying what is wrong.
  static std::map<std::string, std::string> ParseValues(const std::string& text);

 private:
  using Values = std::map<std::string, std::string>;
  void Post(std::function<void()> callback);
  void FetchFile(std::function<void(engine::TaskOutcome)> onDone);
  void FetchUrl(std::function<void(engine::TaskOutcome)> onDone);
  void FetchSucceeded(Values values, const std::function<void(engine::TaskOutcome)>& onDone);
  void FetchFailed(const std::string& why, const std::function<void(engine::TaskOutcome)>& onDone,
                   bool missing = false);
  void LoadCache();
  void SaveCache() const;

  LocalRemoteConfigSettings settings_;
  engine::MainThreadQueue::Poster mainThread_;
  HttpSource http_;
  std::function<Clock::time_point()> now_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers after destruction drop

  Values defaults_;
  Values fetched_;
  Values active_;
  bool fetchedUnactivated_ = false;
  std::deque<Clock::time_point> fetchTimes_;  // of the fetches that reached the source
  engine::FetchInfo info_;
};
