/*
 * Tests the local ad network at two levels: alone, on a clock ticked by hand, and beneath the
 * whole ad layer, driven by engine frames. The network-only tests ask for a load or a show, tick
 * past its delay and read the events the handlers collected. The full-layer tests call the ad
 * managers, advance the engine and then read the event journal, which has to be taken into a local
 * list first. Both fixtures finish SDK initialisation in their constructors, so a test body starts
 * with a network that can load.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/PlayerDataManager.h"
#include "services/AdManager.h"
#include "services/AdManagerSettings.h"
#include "services/AppOpenAdManager.h"
#include "services/GameService.h"
#include "services/LunaroAdManager.h"
#include "services/MaxMediationController.h"
#include "services/VexonRemoteConfig.h"
#include "services/local/EventJournal.h"
#include "services/local/LocalAdNetwork.h"
#include "services/local/LocalServices.h"

namespace fs = std::filesystem;
using engine::AdErrorCode;
using engine::AdEvent;
using engine::AdEventType;
using engine::AdKind;

namespace {

// From the source folder the build names: __FILE__ is relative when ccache rewrites paths, so
// it would only resolve from one working folder.
const fs::path kServicesFile = fs::path(QUORRA_SOURCE_DIR) / "data" / "services.json";
// World time moves in frames of this length, so the waits below keep a margin of several frames
// around a limit, such as 14.9 s and 15.1 s around a 15 s video.
constexpr double kFrame = 1 / 60.0;

// A folder that lives as long as the object. The random suffix keeps tests that run side by side
// out of each other's files.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("quorra-ads-" + std::to_string(std::random_device{}()));
    fs::create_directories(path);
  }
  ~TempDir() {
    // The overload with an error code reports failure without throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The whole ad layer over the local services, as the desktop runs it.
struct LocalWorld {
  // Declared first so that it is destroyed last: the engine and the services writing into the
  // folder are gone before the folder is removed.
  TempDir dir;
  engine::Engine engine;
  // Both pointers are borrowed from the engine and hold no ownership.
  LocalServices* local = nullptr;
  AdManager* ads = nullptr;

  // With autoClose an ad closes by itself once played; without it the ad stays up until the test
  // calls Close().
  explicit LocalWorld(bool autoClose = true) {
    // Preferences, captured log lines and remote config are reached through static calls and
    // outlive an engine, so what an earlier test left is dropped before any component can read it.
    engine::PlayerPrefs::Use(nullptr);
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    VexonRemoteConfig::Reset();
    // The services go in before the game objects, whose components use them.
    local = &engine.System<LocalServices>();
    local->Install({dir.path, kServicesFile, false, autoClose, 7});
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
    engine::GameObject::Create("GameService")->AddComponent<GameService>();
    engine::GameObject* go = engine::GameObject::Create("AdManager");
    ads = go->AddComponent<AdManager>();
    go->AddComponent<MaxMediationController>();
    LunaroAdManager::Init();
    Advance(1.2);  // the SDK initialises, then the first ads load
    // Start-up entries are thrown away here, so a later Take() returns only what the test itself
    // caused.
    local->journal()->TakeEvents();
  }
  ~LocalWorld() { engine::PlayerPrefs::Use(nullptr); }

  LocalAdNetwork& network() { return *local->adNetwork(); }
  void Advance(double seconds) { engine.Advance(seconds, kFrame); }
  // Looks only at entries already taken, in recorded order, so Take() has to run first.
  std::vector<std::string> Names(EventJournal::Source source) {
    std::vector<std::string> out;
    for (auto& e : taken)
      if (e.source == source) out.push_back(e.name);
    return out;
  }
  // Appends to the entries of earlier calls, so a test may take several times and still see the
  // whole sequence.
  void Take() {
    auto more = local->journal()->TakeEvents();
    taken.insert(taken.end(), more.begin(), more.end());
  }
  std::vector<EventJournal::Event> taken;
};

// The network alone, ticked by hand.
struct Network {
  // Declared before the network so that it outlives it: the handlers push into this list. They
  // capture this, so the fixture must stay where it was built.
  std::vector<AdEvent> events;
  LocalAdNetwork network;
  explicit Network(LocalAdNetworkSettings settings = {})
      : network(settings, std::make_shared<EventJournal>(fs::path())) {
    network.SetMediationHandler([this](const AdEvent& e) { events.push_back(e); });
    network.SetAppOpenHandler([this](const AdEvent& e) { events.push_back(e); });
    // Eighty-six characters pass for an SDK key here. It is set before Initialize, since
    // initialisation does not complete without a proper key.
    network.SetSdkKey(std::string(86, 'K'));
    network.Initialize(nullptr);
    Tick(1.0);
  }
  double now = 0;
  // Takes a duration, while the network wants the absolute time; the running sum converts one to
  // the other.
  void Tick(double seconds) {
    now += seconds;
    network.Tick(now);
  }
  // Drops older events, then waits exactly one load delay, so the last event is the answer to this
  // load. If none came, a default event is returned instead of reading from an empty list.
  AdEvent Load(AdKind kind, const std::string& unit) {
    events.clear();
    network.LoadAd(kind, unit);
    Tick(network.settings().loadDelaySeconds);
    return events.empty() ? AdEvent{} : events.back();
  }
};

}  // namespace

// The units in use must have the form the network accepts, while the two placeholders must not: a
// load for such a unit is answered with a failure.
TEST(AdsLocalNetwork, TheShippedSettingsHaveTheShapesTheNetworkServes) {
  engine::Engine engine;
  AdManagerSettings settings(engine);
  ASSERT_TRUE(settings.Load(kServicesFile));
  EXPECT_TRUE(LocalAdNetwork::IsSdkKey(settings.sdkKey));
  for (const std::string& unit : {settings.interstitialAdUnitId, settings.rewardedAdUnitId,
                                  settings.bannerAdUnitId, settings.appOpenAdUnitId})
    EXPECT_TRUE(LocalAdNetwork::IsAdUnit(unit)) << unit;
  for (const std::string& placeholder :
       {settings.rewardedInterstitialAdUnitId, settings.mRecAdUnitId})
    EXPECT_FALSE(LocalAdNetwork::IsAdUnit(placeholder)) << placeholder;
}

// Loading is all or nothing. The file does hold a key, "k", but since a required unit is missing
// the old key must survive, and the error must name both the file and the missing field.
TEST(AdsLocalNetwork, ASettingsFileWithAMissingUnitChangesNothing) {
  TempDir dir;
  fs::path file = dir.path / "services.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(file) << R"({"ads":{"sdkKey":"k","interstitialAdUnitId":"1"}})";
  engine::Engine engine;
  engine::Debug::ClearCaptured();
  AdManagerSettings settings(engine);
  settings.sdkKey = "before";
  EXPECT_FALSE(settings.Load(file));
  EXPECT_EQ(settings.sdkKey, "before");
  ASSERT_FALSE(engine::Debug::Captured().empty());
  const std::string error = engine::Debug::Captured().back().text;
  EXPECT_NE(error.find("services.json"), std::string::npos) << error;
  EXPECT_NE(error.find("rewardedAdUnitId"), std::string::npos) << error;
}

TEST(AdsLocalNetwork, LoadsAnswerByFillAndConnection) {
  struct Case {
    const char* what;
    AdFill fill;
    bool offline;
    std::string unit;
    AdEventType type;
    AdErrorCode error;
  } cases[] = {
      {"fill", AdFill::Always, false, "00112233aabbccdd", AdEventType::Loaded, AdErrorCode::None},
      {"no fill", AdFill::Never, false, "00112233aabbccdd", AdEventType::LoadFailed,
       AdErrorCode::NoFill},
      {"offline", AdFill::Always, true, "00112233aabbccdd", AdEventType::LoadFailed,
       AdErrorCode::NoNetwork},
      {"a placeholder unit", AdFill::Always, false, "ENTER_MREC_AD_UNIT_ID",
       AdEventType::LoadFailed, AdErrorCode::Unspecified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new network for each case, so no loaded ad or pending request carries over.
    Network n;
    n.network.SetFill(c.fill);
    n.network.SetOffline(c.offline);
    n.network.LoadAd(AdKind::Interstitial, c.unit);
    // The default delay is 0.5 s: at 0.49 s nothing has arrived, and at 0.51 s exactly one answer
    // has. Failures take the same delay as fills.
    n.Tick(0.49);
    EXPECT_TRUE(n.events.empty());  // the load takes its delay
    n.Tick(0.02);
    ASSERT_EQ(n.events.size(), 1u);
    EXPECT_EQ(n.events[0].type, c.type);
    EXPECT_EQ(n.events[0].error.code, c.error);
    EXPECT_EQ(n.network.IsAdReady(AdKind::Interstitial, c.unit), c.type == AdEventType::Loaded);
  }
}

// The seed is fixed, so the mix of L and F is the same on each run and looking for both letters
// cannot fail by chance.
TEST(AdsLocalNetwork, FlakyFillFailsSomeLoadsTheSameWayForTheSameSeed) {
  auto outcomes = [](uint64_t seed) {
    LocalAdNetworkSettings settings;
    settings.fill = AdFill::Flaky;
    settings.flakyFailureRate = 0.5;
    settings.seed = seed;
    Network n(settings);
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      AdEvent e = n.Load(AdKind::Rewarded, "aa0f32c4adc39e59");
      pattern += e.type == AdEventType::Loaded ? 'L' : 'F';
      if (e.type == AdEventType::Loaded) {
        n.network.ShowAd(AdKind::Rewarded, "aa0f32c4adc39e59", "p");  // frees the unit
        // Twenty seconds outlast the 15 s video, and the two short ticks let its reward and close
        // go through before the next load.
        n.Tick(20);
        n.Tick(kFrame);
        n.Tick(kFrame);
      }
    }
    return pattern;
  };
  std::string first = outcomes(3);
  EXPECT_NE(first.find('L'), std::string::npos) << first;
  EXPECT_NE(first.find('F'), std::string::npos) << first;
  EXPECT_EQ(outcomes(3), first);
}

TEST(AdsLocalNetwork, WithoutAProperSdkKeyNothingInitialises) {
  engine::Debug::ClearCaptured();
  LocalAdNetwork network({}, nullptr);
  bool initialised = false;
  network.SetSdkKey("short");
  network.Initialize([&](const engine::AdSdkConfiguration&) { initialised = true; });
  // Ten times the second that is enough with a proper key, so a callback that was merely late
  // would have come.
  network.Tick(10);
  EXPECT_FALSE(initialised);
  EXPECT_FALSE(network.IsInitialized());
  ASSERT_FALSE(engine::Debug::Captured().empty());
  EXPECT_EQ(engine::Debug::Captured().back().level, engine::LogLevel::Error);
}

TEST(AdsLocalNetwork, HeadlessRewardedVideoPlaysItsLengthRewardsOnceThenCloses) {
  LocalWorld world;
  int rewards = 0;
  ASSERT_EQ(LunaroAdManager::ShowAdsReward([&](int) { ++rewards; }, "video_reward_skip", true),
            RewardAdStatus::ShowVideoReward);
  // Fetched again after each wait below, because showing() turns null once the ad closes.
  const FullScreenAd* ad = world.network().showing();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->kind, AdKind::Rewarded);
  EXPECT_EQ(ad->placement, "video_reward_skip");
  EXPECT_EQ(ad->Countdown(), 15);

  // Just short of the 15 s length there is neither a reward nor a way to close. At 15.1 s the
  // reward has come, and by 15.2 s the ad has closed without paying a second time.
  world.Advance(14.9);
  ASSERT_NE(world.network().showing(), nullptr);
  EXPECT_FALSE(world.network().showing()->canClose);
  EXPECT_EQ(rewards, 0);
  world.Advance(0.2);
  EXPECT_EQ(rewards, 1);
  world.Advance(0.1);
  EXPECT_EQ(world.network().showing(), nullptr);
  EXPECT_EQ(rewards, 1);
  world.Take();
  using S = EventJournal::Source;
  EXPECT_EQ(world.Names(S::Ads), (std::vector<std::string>{"ad_displayed", "ad_revenue_paid",
                                                           "ad_received_reward", "ad_hidden"}));
  // The impression comes first because it is paid on display; the two watch events follow with the
  // reward.
  EXPECT_EQ(
      world.Names(S::Analytics),
      (std::vector<std::string>{"ad_impression_vexon", "event_watch_video", "video_reward_skip"}));
  for (auto& e : world.taken)
    if (e.name == "ad_impression_vexon") {
      // An eCPM is the price of a thousand impressions: 2 / 1000 = 0.002.
      EXPECT_DOUBLE_EQ(e.params["value"].get<double>(), 0.002);  // the default eCPM of 2 dollars
      EXPECT_EQ(e.params["ad_format"], "video_reward");
      EXPECT_EQ(e.params["country_code"], "US");
      EXPECT_EQ(e.params["ad_source"], "QuorraLocal");
    }

  // Long enough for the 0.5 s load delay. The request after it also shows that a null reward
  // callback is accepted.
  world.Advance(0.6);  // the next video loads after the close
  EXPECT_EQ(LunaroAdManager::ShowAdsReward(nullptr, "video_reward_skip", true),
            RewardAdStatus::ShowVideoReward);
}

TEST(AdsLocalNetwork, InAWindowTheAdWaitsForItsCloseButton) {
  struct Case {
    bool rewarded;
    double closableAfter;
  } cases[] = {{false, 3.0}, {true, 15.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewarded ? "rewarded video" : "interstitial");
    LocalWorld world(/*autoClose=*/false);
    if (c.rewarded)
      world.ads->ShowAdsReward(nullptr, "video_reward_revive", false);
    else
      LunaroAdManager::ShowInterstitial("inter_end_game_lose");
    ASSERT_NE(world.network().showing(), nullptr);
    // Checked 0.1 s either side of the limit: an interstitial refuses to close at 2.9 s and may
    // close at 3.1 s, a rewarded video at 14.9 s and 15.1 s.
    world.Advance(c.closableAfter - 0.1);
    EXPECT_FALSE(world.network().Close());
    world.Advance(0.2);
    EXPECT_TRUE(world.network().showing()->canClose);
    world.Advance(30);
    ASSERT_NE(world.network().showing(), nullptr);  // played out, still waiting
    world.Take();
    EXPECT_TRUE(world.network().Close());
    EXPECT_EQ(world.network().showing(), nullptr);
    // Close() takes the ad down at once; one more frame runs before the journal is read for its
    // last event.
    world.Advance(kFrame);
    world.Take();
    ASSERT_FALSE(world.taken.empty());
    EXPECT_EQ(world.Names(EventJournal::Source::Ads).back(), "ad_hidden");
  }
}

TEST(AdsLocalNetwork, TheBannerPaysPerImpression) {
  LocalWorld world;
  auto views = world.network().views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].kind, AdKind::Banner);
  EXPECT_TRUE(views[0].shown);
  EXPECT_TRUE(views[0].loaded);
  EXPECT_EQ(views[0].background, 0u);

  // The constructor already discarded the start-up entries, so the single payment counted below
  // belongs to the refresh.
  world.Advance(30.5);  // one refresh
  world.Take();
  int paid = 0;
  for (auto& e : world.taken)
    if (e.name == "ad_impression_vexon") {
      ++paid;
      EXPECT_EQ(e.params["ad_format"], "banner");
      EXPECT_DOUBLE_EQ(e.params["value"].get<double>(), 0.0004);
    }
  EXPECT_EQ(paid, 1);
}

TEST(AdsLocalNetwork, EachEventIsOnDiskAsSoonAsItIsRecorded) {
  LocalWorld world;
  world.ads->ShowAdsReward(nullptr, "video_reward_gift_box", true);
  world.Advance(15.5);
  // Read while the world is still alive, so the lines must have reached the file when recorded and
  // not at shutdown.
  std::ifstream in(world.dir.path / "analytics.jsonl");
  std::vector<nlohmann::ordered_json> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_FALSE(lines.empty());
  const auto& last = lines.back();
  EXPECT_EQ(last["event"], "video_reward_gift_box");
  // The placement event is written last, directly after the general watch event.
  const auto& watch = lines[lines.size() - 2];
  EXPECT_EQ(watch["event"], "event_watch_video");
  EXPECT_EQ(watch["params"], (nlohmann::ordered_json{{"watch_video", "video_reward_gift_box"}}));
  bool propertySeen = false;
  // User properties share this file with events. Lines without that key yield the empty default,
  // so they neither match nor throw.
  for (auto& l : lines) propertySeen |= l.value("userProperty", "") == "app_version";
  EXPECT_TRUE(propertySeen);
  EXPECT_TRUE(fs::exists(world.dir.path / "ads.jsonl"));
}

TEST(AdsLocalNetwork, AppOpenAdsLoadShowAndReloadOnTheSameNetwork) {
  LocalWorld world;
  AppOpenAdManager& appOpen = *AppOpenAdManager::Instance();
  EXPECT_FALSE(appOpen.IsAdAvailable());
  // Start-up does not load an app-open ad; the first one has to be asked for.
  appOpen.LoadAd();
  world.Advance(0.6);
  ASSERT_TRUE(appOpen.IsAdAvailable());
  appOpen.ShowAdIfAvailable();
  ASSERT_NE(world.network().showing(), nullptr);
  EXPECT_EQ(world.network().showing()->kind, AdKind::AppOpen);
  world.Advance(3.2);
  EXPECT_EQ(world.network().showing(), nullptr);
  EXPECT_FALSE(appOpen.isShowingAd());
  world.Advance(0.6);
  EXPECT_TRUE(appOpen.IsAdAvailable());  // the next one, loaded after the close

  EXPECT_TRUE(appOpen.IsShowAds());
  world.ads->ShowAdsReward(nullptr, "video_reward_skip", true);
  // IsShowAds turns false once a rewarded video is up, which holds app-open ads back.
  EXPECT_FALSE(appOpen.IsShowAds());
}

TEST(AdsLocalNetwork, AppOpenLoadFailuresRetryWithBackOff) {
  LocalWorld world;
  world.network().SetFill(AdFill::Never);
  AppOpenAdManager& appOpen = *AppOpenAdManager::Instance();
  appOpen.LoadAd();
  world.Advance(0.5 + 1.9);  // failed at 0.5 s, retried at 2.5 s, answered at 3 s
  // Switched at 2.4 s, before the retry goes out at 2.5 s. The check at 3.1 s then comes after the
  // answer due at 3 s.
  world.network().SetFill(AdFill::Always);
  EXPECT_FALSE(appOpen.IsAdAvailable());
  world.Advance(0.7);
  EXPECT_TRUE(appOpen.IsAdAvailable());
}

TEST(AdsLocalNetwork, GoingOfflineStopsLoadsAndRewardedRequestsUntilOnlineAgain) {
  LocalWorld world;
  world.local->SetOnline(false);
  EXPECT_EQ(world.ads->ShowAdsReward(nullptr, "video_reward_skip", true),
            RewardAdStatus::NoInternet);
  EXPECT_EQ(world.network().showing(), nullptr);
  // The unit is well formed, so the failure can only come from the lost connection and not from
  // the id.
  world.network().LoadAd(AdKind::Interstitial, "0123456789abcdef");
  world.Advance(0.6);
  world.Take();
  bool failedOffline = false;
  for (auto& e : world.taken)
    failedOffline |= e.name == "ad_load_failed" && e.params.value("error", "") == "NoNetwork";
  EXPECT_TRUE(failedOffline);

  world.local->SetOnline(true);
  // No time passes after reconnecting, so this shows the video loaded at start-up, which was kept
  // while offline.
  EXPECT_EQ(world.ads->ShowAdsReward(nullptr, "video_reward_skip", true),
            RewardAdStatus::ShowVideoReward);
}
