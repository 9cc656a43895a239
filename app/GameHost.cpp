#include "app/GameHost.h"

#include <cstdio>
#include <functional>

#include "content/Boot.h"
#include "customisation/DataShopSkin.h"
#include "customisation/DataTextureSkin.h"
#include "platform/core/DataAsset.h"
#include "services/AdManager.h"
#include "services/GameService.h"
#include "services/local/LocalServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopPackageQuery.h"
#include "platform/services/DesktopReachability.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LibnotifyPresenter.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/services/SystemdReminderTimer.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "services/local/LocalReviewService.h"

#ifdef QUORRA_WINDOW
#include "app/AdOverlay.h"
#endif

GameHost::GameHost(const AppOptions& options)
    : options_(options), engine_(std::make_unique<engine::Engine>()) {
  engine::Random::InitState(options_.seed);
  engine::Debug::SetLogEnabled(options_.verbose);
}

GameHost::~GameHost() {
  // Objects write their last values on destruction, so the engine goes before the store.
  engine_.reset();
  engine::PlayerPrefs::Use(nullptr);
  store_.reset();
}

bool GameHost::Boot() {
  // The shop's catalogue and the items' looks: bad data stops the game before anything is
  // opened or written, with the file and field at fault.
  try {
    DataTextureSkin::Standard();
    DataShopSkin::Standard();
  } catch (const engine::DataError& e) {
    startError_ = std::string("bad game data: ") + e.what();
    return false;
  }
  try {
    dataDir_ = options_.dataDir.empty() ? engine::DefaultDataDir()
                                        : engine::EnsureDataDir(options_.dataDir);
    store_ = std::make_unique<engine::SettingsStore>((dataDir_ / "settings.db").string());
  } catch (const std::exception& e) {
    // The store is never replaced or truncated: the player fixes or moves the file.
    startError_ = std::string("cannot open the saves: ") + e.what();
    return false;
  }
  engine::PlayerPrefs::Use(store_.get());
  InstallDesktopServices();
  // The local ad network, analytics, attribution and remote configuration; before anything
  // reaches for them.
  engine_->System<LocalServices>().Install(
      {dataDir_, {}, options_.offline, /*autoCloseAds=*/options_.headless, options_.seed,
       options_.promoServer});
#ifdef QUORRA_WINDOW
  InstallAdOverlay(*engine_);  // drawn in the window and in offscreen screenshots
#endif
  GameService::RegisterTemplate();
  BootContent content = DefaultBootContent(options_.levelsDir, options_.verbose, options_.castleFile);
  if (!content.error.empty()) {
    startError_ = content.error;
    return false;
  }
  BootGame(*engine_, content);
  GameService::Instance();
  return true;
}

std::unique_ptr<engine::IReminderTimer> GameHost::ReminderTimer() const {
  // Headless runs (tests, tools) leave the user's service manager alone.
  if (options_.headless || !engine::SystemdReminderTimer::Available()) return nullptr;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return nullptr;
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "quorra-reminder-%08zx",
                std::hash<std::string>{}(dataDir_.string()) & 0xffffffffu);
  return std::make_unique<engine::SystemdReminderTimer>(
      std::vector<std::string>{self.string(), "--show-notification"}, prefix);
}

void GameHost::InstallDesktopServices() {
  auto& services = engine_->System<engine::Services>();
  services.SetHttp(std::make_unique<engine::HttpClient>(engine_->System<engine::MainThreadQueue>()));
  services.SetUrlOpener(std::make_unique<engine::DesktopUrlOpener>());
  services.SetPackages(std::make_unique<engine::DesktopPackageQuery>());
  services.SetNotifications(std::make_unique<engine::DesktopNotifications>(
      dataDir_ / "notifications.json", std::make_unique<engine::LibnotifyPresenter>(),
      ReminderTimer()));
  auto reachability = std::make_unique<engine::DesktopReachability>();
  reachability->SetForcedOffline(options_.offline);
  services.SetReachability(std::move(reachability));
  services.SetReview(std::make_unique<LocalReviewService>(dataDir_, !options_.headless));
}
