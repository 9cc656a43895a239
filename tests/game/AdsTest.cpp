/*
 * Tests the ad managers over fake services that record the calls they receive. A test sets which
 * units are ready, makes a request and compares the recorded mediation calls and analytics events.
 * While the fake's answers are held, an ad stays on screen until Release() plays it through or
 * Emit() sends its events in a chosen order; otherwise a show runs to its end inside the call.
 * AdWorld does the setup and clears the start-up records, so counts begin at zero.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeAdMediation.h"
#include "platform/services/fakes/FakeAnalytics.h"
#include "platform/services/fakes/FakeAttribution.h"
#include "platform/services/fakes/FakeReachability.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "services/AdManager.h"
#include "services/AdManagerSettings.h"
#include "services/AppOpenAdManager.h"
#include "services/GameService.h"
#include "services/LunaroAdManager.h"
#include "services/MaxMediationController.h"
#include "services/VexonRemoteConfig.h"
#include "ui/framework/PopupDialogCanvas.h"

using engine::AdEvent;
using engine::AdEventType;
using engine::AdKind;
using engine::AnalyticsParameter;
using engine::FakeAdMediation;

namespace {

// The units differ from one another, so a call that reaches the wrong one fails the comparison.
const std::string kInterstitial = "1111111111111111";
const std::string kRewarded = "2222222222222222";
const std::string kBanner = "3333333333333333";
const std::string kRewardedInterstitial = "4444444444444444";

// The ad layer over the fake mediation service, with the analytics platform already started.
struct AdWorld {
  // Owns the fakes and components that the raw pointers below refer to, so they are valid only
  // while it lives.
  engine::Engine engine;
  FakeAdMediation* mediation = nullptr;
  engine::FakeAnalytics* analytics = nullptr;
  engine::FakeAttribution* attribution = nullptr;
  engine::FakeReachability* reachability = nullptr;
  AdManager* ads = nullptr;
  MaxMediationController* max = nullptr;

  // The kinds are bit flags combined into one mask. With fill false, loads fail from the first one
  // on.
  explicit AdWorld(int typeAdsUse = Inter | Banner | Reward, bool fill = true) {
    // Static state outlives an engine: without this reset a value such as NumberPlay would carry
    // from one table case into the next.
    engine::PlayerPrefs::Use(nullptr);
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    VexonRemoteConfig::Reset();
    auto& services = engine.System<engine::Services>();
    // The fakes are installed before any component exists, so the components start on them.
    mediation = Install<FakeAdMediation>(&engine::Services::SetAdMediation);
    analytics = Install<engine::FakeAnalytics>(&engine::Services::SetAnalytics);
    attribution = Install<engine::FakeAttribution>(&engine::Services::SetAttribution);
    reachability = Install<engine::FakeReachability>(&engine::Services::SetReachability);
    (void)services;
    // Set before Init, because it decides how the first loads end.
    mediation->fill = fill;

    // Filled in by hand in place of a settings file, and before Init, which reads the key and
    // units.
    auto& settings = engine.System<AdManagerSettings>();
    settings.sdkKey = std::string(86, 'k');
    settings.interstitialAdUnitId = kInterstitial;
    settings.rewardedAdUnitId = kRewarded;
    settings.bannerAdUnitId = kBanner;
    settings.rewardedInterstitialAdUnitId = kRewardedInterstitial;
    settings.mRecAdUnitId = "5555555555555555";

    // Builds the popup in code under the path it is looked up by. Its text field is assigned here
    // because no prefab data does so; tests read the message through it.
    engine::Prefabs::Register("Popup/PopupDialogCanvas", [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("PopupDialogCanvas", parent);
      auto* dialog = go->AddComponent<PopupDialogCanvas>();
      dialog->text = go->AddComponent<engine::Text>();
      return go;
    });
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
    engine::GameObject::Create("GameService")->AddComponent<GameService>();
    engine.Step(1 / 60.0);  // the platform answers at once and initialises

    engine::GameObject* go = engine::GameObject::Create("AdManager");
    ads = go->AddComponent<AdManager>();
    max = go->AddComponent<MaxMediationController>();
    // Must precede Init, which sets up only the kinds in the mask.
    max->TypeAdsUse = typeAdsUse;
    LunaroAdManager::Init();
    // Drops the loads and events of the setup. Only the records go: units that were filled stay
    // ready.
    mediation->calls.clear();
    analytics->events.clear();
  }
  // Runs before the members are destroyed, so preferences are reset while the engine still exists.
  ~AdWorld() { engine::PlayerPrefs::Use(nullptr); }

  // Hands a new fake to the given Services setter and returns a plain pointer for the test to use.
  // The pointer is taken before the move, which leaves the unique_ptr empty but the fake at the
  // same address.
  template <class Fake, class Setter>
  Fake* Install(Setter setter) {
    auto fake = std::make_unique<Fake>();
    Fake* raw = fake.get();
    (engine.System<engine::Services>().*setter)(std::move(fake));
    return raw;
  }

  // Returns copies in call order, so the result is a snapshot and has to be fetched again after
  // further requests.
  std::vector<FakeAdMediation::Call> Calls(const std::string& name) const {
    std::vector<FakeAdMediation::Call> out;
    for (auto& c : mediation->calls)
      if (c.name == name) out.push_back(c);
    return out;
  }
  // Adds each comparison as 0 or 1. The count runs from the last time the calls were cleared, so
  // the loads made by Init are not in it.
  int Loads(AdKind kind) const {
    int n = 0;
    for (auto& c : mediation->calls) n += c.name == "LoadAd" && c.kind == kind;
    return n;
  }
  int Count(const std::string& eventName) const {
    auto names = analytics->EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), eventName));
  }
  // Sends an event as the mediation service would, even while its answers are held, so a test can
  // choose orders that the fake would not produce by itself.
  void Emit(AdKind kind, AdEventType type, const std::string& unit, double revenue = 0.0) {
    AdEvent e;
    e.kind = kind;
    e.type = type;
    e.info.adUnitIdentifier = unit;
    e.info.networkName = mediation->networkName;
    e.info.revenue = revenue;
    mediation->Emit(e);
  }
};

}  // namespace

// A ready video is preferred, then an interstitial, then nothing. Being offline overrides
// readiness: both ads are ready in that case and still none is shown.
TEST(AdsRewardedRequest, OutcomeByWhatIsReady) {
  struct Case {
    const char* what;
    bool online, video, interstitial;
    RewardAdStatus status;
    std::optional<AdKind> shown;
    std::vector<std::string> logged;  // at the request
    const char* message;              // of the facade's popup; "" for none
    bool rewarded;                    // once the shown ad has played through
  } cases[] = {
      {"a ready video",
       true,
       true,
       true,
       RewardAdStatus::ShowVideoReward,
       AdKind::Rewarded,
       {},
       "",
       true},
      {"only an interstitial",
       true,
       false,
       true,
       RewardAdStatus::ShowInterstitialReward,
       AdKind::Interstitial,
       {"Monetize_no_reward"},
       "",
       false},
      {"nothing",
       true,
       false,
       false,
       RewardAdStatus::NoVideoNoInterstitialReward,
       std::nullopt,
       {"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"},
       "No Video!",
       false},
      {"offline",
       false,
       true,
       true,
       RewardAdStatus::NoInternet,
       std::nullopt,
       {"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"},
       "No Internet!",
       false},
  };
  // Each case gets its own world, since readiness, pending rewards and the popup would otherwise
  // carry over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdWorld world;
    world.mediation->SetReady(kRewarded, c.video);
    world.mediation->SetReady(kInterstitial, c.interstitial);
    if (!c.online) world.reachability->reachability = engine::NetworkReachability::NotReachable;
    world.mediation->answers.SetHeld(true);  // the ad stays on screen until released
    std::vector<int> rewards;

    RewardAdStatus status = LunaroAdManager::ShowAdsReward(
        [&](int value) { rewards.push_back(value); }, "video_reward_skip", true);

    EXPECT_EQ(status, c.status) << ToString(status);
    auto shows = world.Calls("ShowAd");
    ASSERT_EQ(shows.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(shows[0].kind, *c.shown);
      EXPECT_EQ(shows[0].placement, "video_reward_skip");
      // An ad on screen must hold app-open ads back.
      EXPECT_FALSE(AppOpenAdManager::Instance()->IsShowAds());
    }
    // Compared before the ad is released, so the list holds only what the request logged, in
    // order.
    EXPECT_EQ(world.analytics->EventNames(), c.logged);
    PopupDialogCanvas* popup = PopupDialogCanvas::Instance();
    ASSERT_NE(popup, nullptr);
    // The message doubles as the expected visibility: an empty one means that the popup must stay
    // hidden.
    EXPECT_EQ(popup->IsShow(), *c.message != '\0');
    EXPECT_EQ(popup->text->text(), c.message);

    // Cleared so that the counts below cover only what playing the ad through adds.
    world.analytics->events.clear();
    world.mediation->answers.Release();
    // The callback receives the value 1 once for a video. The interstitial plays through as well
    // but pays nothing.
    EXPECT_EQ(rewards, c.rewarded ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(world.Count("event_watch_video"), c.rewarded ? 1 : 0);
    EXPECT_EQ(world.Count("video_reward_skip"), c.rewarded ? 1 : 0);
  }
}

TEST(AdsRewardedRequest, NoOutcomeEventsWithoutAutoLog) {
  AdWorld world;
  world.mediation->SetReady(kRewarded, false);
  world.mediation->SetReady(kInterstitial, false);
  // The load requested below then stays unanswered, so the request can be counted by itself.
  world.mediation->answers.SetHeld(true);
  EXPECT_EQ(world.ads->ShowAdsReward(nullptr, "video_reward_lucky_wheel", false),
            RewardAdStatus::NoVideoNoInterstitialReward);
  EXPECT_TRUE(world.analytics->events.empty());
  EXPECT_EQ(world.Loads(AdKind::Interstitial), 1);  // the fallback kind is asked for
}

TEST(AdsRewardedRequest, WatchVideoEventCarriesThePlacement) {
  AdWorld world;
  // Answers are not held, so the video plays to its end inside this call and the event is already
  // there on the next line.
  world.ads->ShowAdsReward(nullptr, "video_reward_revive", true);
  ASSERT_EQ(world.Count("event_watch_video"), 1);
  for (auto& e : world.analytics->events) {
    if (e.name == "event_watch_video") {
      EXPECT_EQ(
          e.parameters,
          (std::vector<AnalyticsParameter>{{"watch_video", std::string("video_reward_revive")}}));
    }
  }
}

// Reward and close may arrive in either order, so a close alone must not discard the pending
// reward, while a failed display must. A repeated reward finds nothing left to pay.
TEST(AdsRewardedVideo, GrantedOnceWhateverTheOrderOfRewardAndClose) {
  struct Case {
    const char* what;
    std::vector<AdEventType> events;
    int rewards;
  } cases[] = {
      {"reward, then close", {AdEventType::ReceivedReward, AdEventType::Hidden}, 1},
      {"close, then reward", {AdEventType::Hidden, AdEventType::ReceivedReward}, 1},
      {"the reward twice",
       {AdEventType::ReceivedReward, AdEventType::ReceivedReward, AdEventType::Hidden},
       1},
      {"closed without a reward", {AdEventType::Hidden}, 0},
      {"the display failed", {AdEventType::DisplayFailed, AdEventType::ReceivedReward}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdWorld world;
    // Held so that the fake adds no events of its own to the sequence under test.
    world.mediation->answers.SetHeld(true);
    int rewards = 0;
    ASSERT_EQ(LunaroAdManager::ShowAdsReward([&](int) { ++rewards; }, "video_reward_start", true),
              RewardAdStatus::ShowVideoReward);
    for (AdEventType type : c.events) world.Emit(AdKind::Rewarded, type, kRewarded);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(world.Count("event_watch_video"), c.rewards);
    // A granted reward takes NumberPlay from its default of 0 to -1. With the reward sent twice it
    // is still -1, so this is counted once too.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumberPlay", 0), c.rewards ? -1 : 0);

    // A later video shown without a listener pays nobody.
    world.mediation->SetReady(kRewarded, true);
    // Id 2 plays the rewarded video, here without a callback. After a close without a reward the
    // first callback may still be waiting for a late one, so this show has to clear it or the next
    // reward would pay the wrong request.
    EXPECT_TRUE(world.ads->ShowInterstitial("video_reward_start", 2));
    world.Emit(AdKind::Rewarded, AdEventType::ReceivedReward, kRewarded);
    EXPECT_EQ(rewards, c.rewards);
  }
}

TEST(AdsRewardedVideo, InterstitialInItsPlaceNeverRewards) {
  AdWorld world;
  world.mediation->SetReady(kRewarded, false);
  int rewards = 0;
  EXPECT_EQ(world.ads->ShowAdsReward([&](int) { ++rewards; }, "video_reward_skip", true),
            RewardAdStatus::ShowInterstitialReward);
  // Even a reward event from the plain interstitial must not reach the callback.
  world.Emit(AdKind::Interstitial, AdEventType::ReceivedReward, kInterstitial);
  // A callback wrongly left pending by the first request would be paid by the video shown next.
  world.mediation->SetReady(kRewarded, true);
  world.ads->ShowInterstitial("video_reward_skip", 2);  // the played video had its own listener
  EXPECT_EQ(rewards, 0);
}

// The returned status is the same as for a plain interstitial, so the kind of the recorded show
// tells them apart. This kind does pay the reward.
TEST(AdsRewardedInterstitial, FallbackWithItsFlagShowsItAndRewards) {
  AdWorld world(Inter | Reward | Inter_Reward);
  // The plain interstitial stays ready from the setup, so it is the flag that decides which of the
  // two is shown.
  world.mediation->SetReady(kRewarded, false);
  world.mediation->calls.clear();
  int rewards = 0;
  EXPECT_EQ(world.ads->ShowAdsReward([&](int) { ++rewards; }, "video_shop_Skin", true),
            RewardAdStatus::ShowInterstitialReward);
  auto shows = world.Calls("ShowAd");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].kind, AdKind::RewardedInterstitial);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(world.Count("event_watch_video"), 0);  // only a video logs the watch
}

TEST(AdsLoadRetry, BackOffDoublesFromTwoSecondsAndResetsOnALoad) {
  AdWorld world(Inter, /*fill=*/false);
  // Init asked once at t = 0 and failed; each further failure doubles the wait.
  struct Step {
    double seconds;
    int loads;
    int attempt;
  } steps[] = {
      {0.0, 0, 1},  {1.99, 0, 1}, {0.02, 1, 2},  // t = 2.01
      {3.99, 1, 2}, {0.02, 2, 3},                // t = 6.02
      {7.99, 2, 3},
  };
  for (const Step& s : steps) {
    // The first row advances nothing and checks the state right after Init. Later waits start at
    // the step in which the last load failed: 2.01 + 4 puts the next one at 6.01, which the step
    // to 6.02 reaches.
    if (s.seconds > 0) world.engine.Step(s.seconds);
    EXPECT_EQ(world.Loads(AdKind::Interstitial), s.loads) << "at " << world.engine.clock().time;
    EXPECT_EQ(world.max->interstitialRetryAttempt, s.attempt);
  }
  // Turned on before the third retry, due 8 s after 6.02, so that load succeeds and the counter
  // returns to 0.
  world.mediation->fill = true;
  world.engine.Step(0.02);  // t = 14.03
  EXPECT_EQ(world.Loads(AdKind::Interstitial), 3);
  EXPECT_EQ(world.max->interstitialRetryAttempt, 0);
  // Longer than the largest delay of 64 s, so a retry left scheduled after the success would show
  // up as a fourth load.
  world.engine.Step(100.0);
  EXPECT_EQ(world.Loads(AdKind::Interstitial), 3);
}

// The delay is two to the power of the attempt, with the attempt counted as 6 at most: attempt 5
// gives 32 s, attempt 6 gives 64 s, and attempt 7 stays at 64 s instead of 128 s.
TEST(AdsLoadRetry, DelayGrowsToSixtyFourSecondsAndStays) {
  struct Case {
    int attempt;
    double seconds;
  } cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
  for (const Case& c : cases)
    EXPECT_EQ(MaxMediationController::RetryDelay(c.attempt), c.seconds) << c.attempt;
}

// The parameter lists are compared whole, so names, values and order all matter. A banner has no
// placement and reports an empty one instead of leaving the parameter out.
TEST(AdsRevenue, EachPaidImpressionIsReportedWithItsParameters) {
  struct Case {
    AdKind kind;
    std::string unit;
    const char* placement;
    const char* format;
  } cases[] = {
      {AdKind::Interstitial, kInterstitial, "inter_end_game_lose", "interstitial"},
      {AdKind::Rewarded, kRewarded, "video_x3_gold_end_game", "video_reward"},
      {AdKind::Banner, kBanner, "", "banner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    AdWorld world;
    // What the fake pays per impression. The two full-screen kinds earn it by playing through
    // inside the show call; the banner's payment is sent by hand.
    world.mediation->revenue = 0.0004;
    if (c.kind == AdKind::Interstitial)
      world.ads->ShowInterstitial(c.placement, 1);
    else if (c.kind == AdKind::Rewarded)
      world.ads->ShowAdsReward(nullptr, c.placement, false);
    else
      world.Emit(AdKind::Banner, AdEventType::RevenuePaid, kBanner, 0.0004);
    // Playing a video logs watch events too, so the paid impressions are picked out before
    // counting.
    std::vector<engine::FakeAnalytics::Event> paid;
    for (auto& e : world.analytics->events)
      if (e.name == "ad_impression_vexon") paid.push_back(e);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].parameters, (std::vector<AnalyticsParameter>{
                                      {"ad_platform", std::string("applovin")},
                                      {"ad_source", std::string("FakeNetwork")},
                                      {"ad_unit_name", c.unit},
                                      {"currency", std::string("USD")},
                                      {"value", 0.0004},
                                      {"placement", std::string(c.placement)},
                                      {"country_code", std::string("US")},
                                      {"ad_format", std::string(c.format)},
                                  }));
  }
}

TEST(AdsRevenue, NothingIsReportedWhileAnalyticsIsNotReady) {
  AdWorld world;
  // AdWorld leaves analytics ready, so the flag is turned back off before the event arrives.
  GameService::Instance()->SetFirebaseInitialized(false);
  world.Emit(AdKind::Banner, AdEventType::RevenuePaid, kBanner, 0.0004);
  EXPECT_TRUE(world.analytics->events.empty());
}

TEST(AdsAttribution, ClicksAndImpressionsReachTheAttributionService) {
  struct Case {
    AdKind kind;
    AdEventType type;
    std::string unit;
    const char* event;
    const char* entry;
  } cases[] = {
      {AdKind::Interstitial, AdEventType::Clicked, kInterstitial, "event_interstitial_ad_clicked",
       "interstitial_ad_clicked"},
      {AdKind::Interstitial, AdEventType::Displayed, kInterstitial,
       "event_interstitial_ad_impression", "event_interstitial_ad_impression"},
      {AdKind::Rewarded, AdEventType::Clicked, kRewarded, "event_video_reward_clicked",
       "clicked_video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    AdWorld world;
    // Starts at a value other than 0, so that a reset by the event can be seen.
    world.max->interstitialRetryAttempt = 3;
    world.Emit(c.kind, c.type, c.unit);
    ASSERT_EQ(world.attribution->events.size(), 1u);
    // The attribution event carries one entry whose key and value are the same text.
    EXPECT_EQ(world.attribution->events[0],
              (engine::FakeAttribution::Event{c.event, {{c.entry, c.entry}}}));
    // Of these three events, only the click on an interstitial resets the retry counter; a display
    // or a click on a video leaves it at 3.
    const bool interstitialClick = c.kind == AdKind::Interstitial && c.type == AdEventType::Clicked;
    EXPECT_EQ(world.max->interstitialRetryAttempt, interstitialClick ? 0 : 3);
  }
}

TEST(AdsInterstitial, ShowsOnlyAReadyOneAndOtherwiseLoads) {
  AdWorld world;
  // With answers held, the load requested below does not make the interstitial ready; only
  // SetReady does.
  world.mediation->answers.SetHeld(true);
  world.mediation->SetReady(kInterstitial, false);
  LunaroAdManager::ShowInterstitial("ingame_home");
  EXPECT_TRUE(world.Calls("ShowAd").empty());
  EXPECT_EQ(world.Loads(AdKind::Interstitial), 1);
  // Nothing was shown, so app-open ads must still be allowed.
  EXPECT_TRUE(AppOpenAdManager::Instance()->IsShowAds());

  world.mediation->SetReady(kInterstitial, true);
  LunaroAdManager::ShowInterstitial("ingame_home");
  auto shows = world.Calls("ShowAd");
  ASSERT_EQ(shows.size(), 1u);
  // The whole call is compared, so the placement has to reach the mediation service unchanged.
  EXPECT_EQ(shows[0],
            (FakeAdMediation::Call{"ShowAd", AdKind::Interstitial, kInterstitial, "ingame_home"}));
  EXPECT_FALSE(AppOpenAdManager::Instance()->IsShowAds());
  world.mediation->answers.Release();  // played and dismissed: the next one loads
  EXPECT_EQ(world.Loads(AdKind::Interstitial), 2);
}

// For ids 1 and 2 the answer follows readiness, and asking for one that is not ready also starts a
// load. Id 0 answers true and runs onClosed although nothing is ready. Id 4 answers false even
// with everything ready.
TEST(AdsInterstitial, IsLoadedByKind) {
  struct Case {
    int id;
    bool ready;
    bool loaded;
    int loads;
    int closed;
  } cases[] = {
      {2, true, true, 0, 0},   {2, false, false, 1, 0}, {1, true, true, 0, 0},
      {1, false, false, 1, 0}, {0, false, true, 0, 1},  {4, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "id " << c.id << (c.ready ? " ready" : ""));
    AdWorld world(Inter | Reward | Inter_Reward);
    world.mediation->answers.SetHeld(true);
    // The three units get the same readiness, so the results can differ only by id.
    for (const std::string& unit : {kInterstitial, kRewarded, kRewardedInterstitial})
      world.mediation->SetReady(unit, c.ready);
    int closed = 0;
    world.ads->onClosed = [&] { ++closed; };
    EXPECT_EQ(world.ads->IsInterstitialLoaded(c.id), c.loaded);
    EXPECT_EQ(static_cast<int>(world.Calls("LoadAd").size()), c.loads);
    EXPECT_EQ(closed, c.closed);
  }
}

// The calls are compared as one ordered list: user id and key must come before Initialize, and the
// ad units after it. The banner is created, coloured and shown, while the MRec view is only
// created.
TEST(AdsSetup, InitialisesTheServiceThenSetsUpTheKindsInUse) {
  struct Case {
    int typeAdsUse;
    std::vector<FakeAdMediation::Call> setup;  // after Initialize
  } cases[] = {
      {Inter | Banner | Reward,
       {{"LoadAd", AdKind::Interstitial, kInterstitial, ""},
        {"LoadAd", AdKind::Rewarded, kRewarded, ""},
        {"CreateAdView", AdKind::Banner, kBanner, ""},
        {"SetAdViewBackgroundColor", AdKind::Banner, kBanner, ""},
        {"ShowAdView", AdKind::Banner, kBanner, ""}}},
      {Inter_Reward | MRec,
       {{"LoadAd", AdKind::RewardedInterstitial, kRewardedInterstitial, ""},
        {"CreateAdView", AdKind::MRec, "5555555555555555", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeAdsUse);
    // Built without AdWorld, which clears the start-up calls that this test is about.
    engine::Engine engine;
    auto fake = std::make_unique<FakeAdMediation>();
    FakeAdMediation* mediation = fake.get();
    engine.System<engine::Services>().SetAdMediation(std::move(fake));
    auto& settings = engine.System<AdManagerSettings>();
    settings.sdkKey = std::string(86, 'k');
    settings.interstitialAdUnitId = kInterstitial;
    settings.rewardedAdUnitId = kRewarded;
    settings.bannerAdUnitId = kBanner;
    settings.rewardedInterstitialAdUnitId = kRewardedInterstitial;
    settings.mRecAdUnitId = "5555555555555555";
    engine::GameObject* go = engine::GameObject::Create("AdManager");
    auto* ads = go->AddComponent<AdManager>();
    auto* max = go->AddComponent<MaxMediationController>();
    max->TypeAdsUse = c.typeAdsUse;
    // The second call must add nothing; a repeated setup would make the list below longer than
    // expected.
    ads->Init();
    ads->Init();  // once per run

    // These calls belong to no ad kind; Interstitial is simply what the fake records for them.
    std::vector<FakeAdMediation::Call> expected = {
        {"SetUserId", AdKind::Interstitial, "fake-device-id", ""},
        {"SetSdkKey", AdKind::Interstitial, std::string(86, 'k'), ""},
        {"Initialize", AdKind::Interstitial, "", ""}};
    expected.insert(expected.end(), c.setup.begin(), c.setup.end());
    EXPECT_EQ(mediation->calls, expected);
    if (c.typeAdsUse & Banner) {
      EXPECT_TRUE(mediation->IsViewShown(kBanner));
      EXPECT_EQ(mediation->ViewBackgroundColor(kBanner), 0u);
      EXPECT_TRUE(max->isBannerShowing);
      // Showing a banner that is already visible still counts as a success.
      EXPECT_TRUE(ads->ShowBanner(1));
      EXPECT_TRUE(ads->HideBanner(1));
      EXPECT_FALSE(mediation->IsViewShown(kBanner));
    }
    if (c.typeAdsUse & MRec) {
      // The view starts hidden, so the first toggle shows it and the second hides it.
      max->ToggleMRecVisibility();
      EXPECT_TRUE(mediation->IsViewShown("5555555555555555"));
      max->ToggleMRecVisibility();
      EXPECT_FALSE(mediation->IsViewShown("5555555555555555"));
    }
  }
}

TEST(AdsManager, TheFirstInstanceWinsAndHoldsTheRegistry) {
  engine::Engine engine;
  auto* first = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
  engine::GameObject* secondObject = engine::GameObject::Create("AdManager (2)");
  secondObject->AddComponent<AdManager>();
  // The duplicate asks for the removal of its own object and must leave both static pointers on
  // the first instance.
  EXPECT_TRUE(secondObject->destroyRequested());
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_EQ(AdManager::RegisteredAdService(), first);
  // Destruction takes effect during the next step. Both static pointers have to be cleared with
  // the object, or they would dangle into the next engine.
  engine::Destroy(first->gameObject());
  engine.Step(1 / 60.0);
  EXPECT_EQ(AdManager::Instance(), nullptr);
  EXPECT_EQ(AdManager::RegisteredAdService(), nullptr);
}

// While a video is up, a second request answers as if it had been shown but opens nothing and
// leaves the first callback in place.
TEST(AdsRewardedVideo, ATapWhileAnAdIsUpLeavesItsRewardAlone) {
  // The second tap finds the video no longer ready: it must not take the interstitial path,
  // whose show would clear the video's pending reward.
  for (bool videoReadyAgain : {false, true}) {
    SCOPED_TRACE(videoReadyAgain ? "video ready again" : "only an interstitial ready");
    AdWorld world;
    world.mediation->answers.SetHeld(true);
    int rewards = 0;
    ASSERT_EQ(world.ads->ShowAdsReward([&](int) { ++rewards; }, "video_reward_x2Ingame", true),
              RewardAdStatus::ShowVideoReward);
    // Sets what the second tap finds. In both passes an interstitial is ready as well, so a wrong
    // fallback would have something to show.
    world.mediation->SetReady(kRewarded, videoReadyAgain);
    world.mediation->SetReady(kInterstitial, true);
    // Adds 100 so that a wrong payment stands out: a replaced callback would give 100 and a double
    // payment 101, where 1 is expected.
    EXPECT_EQ(world.ads->ShowAdsReward([&](int) { rewards += 100; }, "video_reward_x2Ingame", true),
              RewardAdStatus::ShowVideoReward);
    world.ads->ShowInterstitial("video_reward_x2Ingame", 1);  // nor may a plain interstitial
    EXPECT_EQ(world.Calls("ShowAd").size(), 1u);
    world.mediation->answers.Release();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(world.Count("event_watch_video"), 1);

    // Once it has closed, the next tap is served again.
    world.mediation->SetReady(kRewarded, true);
    // No longer held, so the next video plays through inside its call and the total is 2 as soon
    // as that call returns.
    world.mediation->answers.SetHeld(false);
    EXPECT_EQ(world.ads->ShowAdsReward([&](int) { ++rewards; }, "video_reward_x2Ingame", true),
              RewardAdStatus::ShowVideoReward);
    EXPECT_EQ(rewards, 2);
  }
}
