/*
 * Builds the desktop services and registers them with the engine. Install reads the settings,
 * creates one journal and one ad network, and passes them to the services that share them. After
 * that BeginFrame drives the ad network's clock and the notification polling, and SetOnline
 * switches the network and the reachability service together.
 */
#include "services/local/LocalServices.h"

#include <system_error>

#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopReachability.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeReachability.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AdManagerSettings.h"
#include "services/PromotionSettings.h"
#include "services/local/EventJournal.h"
#include "services/local/LocalAdMediation.h"
#include "services/local/LocalAdNetwork.h"
#include "services/local/LocalAnalytics.h"
#include "services/local/LocalAppOpenAds.h"
#include "services/local/LocalAttribution.h"
#include "services/local/LocalRemoteConfig.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Keeps an empty folder empty, so that the services get no path instead of a file name relative to
// the working directory.
fs::path In(const fs::path& dir, const char* name) { return dir.empty() ? fs::path() : dir / name; }

// A stored float setting within [min, max], or the fallback with a warning naming the key.
double StoredNumber(const char* key, double fallback, double min, double max) {
  // A missing key returns the fallback silently; only a value that is present but out of range is
  // warned about.
  if (!PlayerPrefs::HasKey(key)) return fallback;
  const double value = PlayerPrefs::GetFloat(key, static_cast<float>(fallback));
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well.
  // For a range of 0 to 1, a stored 1.5 gives the fallback.
  if (!(value >= min && value <= max)) {
    engine::Debug::LogWarning(std::string("\"") + key + "\" must be a float from " +
                              std::to_string(min) + " to " + std::to_string(max) + "; using " +
                              std::to_string(fallback));
    return fallback;
  }
  return value;
}

// Starts from the struct's own defaults and overrides them from the launch options and stored
// preferences; those defaults also serve as the fallbacks for bad numbers.
LocalAdNetworkSettings NetworkSettings(const LocalServicesOptions& options) {
  LocalAdNetworkSettings s;
  s.autoClose = options.autoCloseAds;
  s.seed = options.seed;
  if (PlayerPrefs::HasKey("local_ads_fill")) {
    const std::string text = PlayerPrefs::GetString("local_ads_fill", "");
    if (std::optional<AdFill> fill = ParseAdFill(text))
      s.fill = *fill;
    else
      engine::Debug::LogWarning(
          "\"local_ads_fill\" must be \"always\", \"never\" or \"flaky\", "
          "not \"" +
          text + "\"; ads always fill");
  }
  s.flakyFailureRate = StoredNumber("local_ads_flaky_failure_rate", s.flakyFailureRate, 0.0, 1.0);
  s.loadDelaySeconds = StoredNumber("local_ads_load_delay", s.loadDelaySeconds, 0.0, 600.0);
  s.ecpm = StoredNumber("local_ads_ecpm", s.ecpm, 0.0, 1000.0);
  // Either source can force offline; a stored 0 does not cancel the launch option.
  s.offline = options.offline || PlayerPrefs::GetInt("local_ads_offline", 0) != 0;
  return s;
}

}  // namespace

LocalServices::LocalServices(engine::Engine& engine) : engine_(engine) {}

LocalServices::~LocalServices() = default;

// For an executable at /opt/game/bin/game this tries /opt/game/bin/data and then /opt/game/data.
// If neither holds the file, or the /proc link cannot be read, the result is a path relative to
// the working directory, returned without checking that it exists.
fs::path LocalServices::LocateDataFile(const std::string& name) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& dir : {exe.parent_path(), exe.parent_path().parent_path()}) {
      fs::path candidate = dir / "data" / name;
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return fs::path("data") / name;
}

void LocalServices::Install(const LocalServicesOptions& options) {
  const fs::path servicesFile =
      options.servicesFile.empty() ? LocateDataFile("services.json") : options.servicesFile;
  engine_.System<AdManagerSettings>().Load(servicesFile);
  auto& promotion = engine_.System<PromotionSettings>();
  promotion.Load(servicesFile);
  promotion.dataDir = options.dataDir;
  // Applied after Load so that the option has the last word; an address that cannot be opened is
  // logged and the loaded one stays.
  if (!options.promoServer.empty()) {
    if (engine::DesktopUrlOpener::IsOpenable(options.promoServer))
      promotion.serverUrl = options.promoServer;
    else
      engine::Debug::LogError("--promo-server: expected an http:// or https:// address, not \"" +
                              options.promoServer + "\"");
  }
  std::string devKey, appId;
  // A DataError is logged and the start continues; Initialize below still runs with whatever was
  // read before the failure.
  try {
    engine::DataReader attribution =
        engine::DataAsset::Load(servicesFile).root().Object("attribution");
    devKey = attribution.String("devKey");
    appId = attribution.String("appId");
  } catch (const engine::DataError& e) {
    engine::Debug::LogError(std::string(e.what()) + " (attribution starts without its key)");
  }

  auto& services = engine_.System<engine::Services>();
  auto& mainThread = engine_.System<engine::MainThreadQueue>();
  // The journal comes first because the ad network and the analytics and attribution services are
  // all built on it.
  journal_ = std::make_shared<EventJournal>(options.dataDir);
  network_ = std::make_shared<LocalAdNetwork>(NetworkSettings(options), journal_);

  services.SetAdMediation(std::make_unique<LocalAdMediation>(network_));
  services.SetAppOpenAds(std::make_unique<LocalAppOpenAds>(network_));
  services.SetAnalytics(std::make_unique<LocalAnalytics>(
      journal_, mainThread.poster(), In(options.dataDir, "analytics_instance_id")));
  auto attribution =
      std::make_unique<LocalAttribution>(journal_, In(options.dataDir, "attribution_device_id"));
  // Initialised before the move below, which leaves this pointer empty.
  attribution->Initialize(devKey, appId);
  services.SetAttribution(std::move(attribution));

  LocalRemoteConfigSettings remote;
  // Without a data folder both paths are empty: a file fetch then fails as missing, and the cache
  // lasts only for this run.
  remote.valuesFile = In(options.dataDir, "remote_config.json");
  remote.cacheFile = In(options.dataDir, "remote_config_cache.json");
  // A stored address makes fetches use it in place of the values file.
  remote.url = PlayerPrefs::GetString("remote_config_url", "");
  // The HTTP client is looked up at each fetch rather than now, so a client set later is the one
  // used.
  services.SetRemoteConfig(std::make_unique<LocalRemoteConfig>(
      remote, mainThread.poster(),
      [&services]() -> engine::IHttpClient& { return services.http(); }));
  // The ad network already has its offline flag from the settings; this brings reachability into
  // line with it. When not offline, reachability is left as it was.
  if (network_->settings().offline) SetOnline(false);
}

// Does its part for reachability even before Install has made the network. A reachability service
// of any other type is left unchanged.
void LocalServices::SetOnline(bool online) {
  if (network_) network_->SetOffline(!online);
  engine::IReachability& reachability = engine_.System<engine::Services>().reachability();
  if (auto* desktop = dynamic_cast<engine::DesktopReachability*>(&reachability))
    desktop->SetForcedOffline(!online);
  else if (auto* fake = dynamic_cast<engine::FakeReachability*>(&reachability))
    fake->reachability = online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                : engine::NetworkReachability::NotReachable;
}

void LocalServices::BeginFrame() {
  if (network_) network_->Tick(engine_.clock().unscaledTime);
  // Reminders that fall due while the game runs, looked for once a second.
  const double now = engine_.clock().unscaledTime;
  // The next poll is timed from now, not from the missed due time. After a poll at 10.2 s the next
  // is due at 11.2; a stall until 15.0 causes a single poll and moves the next to 16.0.
  if (now >= nextNotificationPoll_) {
    nextNotificationPoll_ = now + 1.0;
    if (auto* desktop = dynamic_cast<engine::DesktopNotifications*>(
            &engine_.System<engine::Services>().notifications()))
      desktop->Poll();
  }
}
