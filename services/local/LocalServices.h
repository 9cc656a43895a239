#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {
class Engine;
}
class EventJournal;
class LocalAdNetwork;

struct LocalServicesOptions {
  // Where the records, the ids, remote_config.json and the remote-config cache live; empty
  // keeps everything in memory.
  std::filesystem::path dataDir;
  // The authored services file (SDK key, ad units, attribution key); empty: data/services.json
  // as found by LocateDataFile.
  std::filesystem::path servicesFile;
  bool offline = false;      // the --offline run: ads do not load
  bool autoCloseAds = true;  // headless: shown ads close by themselves
  uint64_t seed = 1;
  std::string promoServer;  // empty: the services file's promotion server
};

// The desktop's outside services: the local ad network (mediation and app-open ads), analytics,
// attribution and remote configuration, installed into engine::Services. The ad network runs
// on this system's frame hook, on unscaled time, so ads play on while the game is paused.
//
// The settings store tunes the ad network per installation: "local_ads_fill" ("always",
// "never", "flaky"), "local_ads_flaky_failure_rate" (float), "local_ads_offline" (int 0/1),
// "local_ads_load_delay" (float seconds), "local_ads_ecpm" (float dollars); and
// "remote_config_url" (string) makes the remote configuration fetch from that address
// instead of remote_config.json.
class LocalServices : public engine::EngineSystem {
 public:
  explicit LocalServices(engine::Engine& engine);
  ~LocalServices() override;

  void Install(const LocalServicesOptions& options);
  bool installed() const { return network_ != nullptr; }

  LocalAdNetwork* adNetwork() const { return network_.get(); }
  // Offline: ads stop loading and reachability reports no network; online undoes both.
  void SetOnline(bool online);
  EventJournal* journal() const { return journal_.get(); }

  // After the main-thread queue, before input.
  int Order() const override { return -90; }
  void BeginFrame() override;

  // `name` under data/ beside the executable (or one folder up), else under the working
  // folder.
  static std::filesystem::path LocateDataFile(const std::string& name);

 private:
  engine::Engine& engine_;
  std::shared_ptr<EventJournal> journal_;
  std::shared_ptr<LocalAdNetwork> network_;
  double nextNotificationPoll_ = 0.0;
};
