#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/DesktopReachability.h"
#include "platform/services/IAdMediationService.h"
#include "platform/services/IRemoteConfigService.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeAdMediation.h"
#include "platform/services/fakes/FakeReachability.h"
#include "platform/services/fakes/FakeRemoteConfig.h"

using namespace engine;

TEST(Services, StartWithFakesAndTakeRealOnes) {
  Engine engine;
  Services& services = Engine::Current().System<Services>();
  EXPECT_EQ(&services, &engine.System<Services>());
  EXPECT_NE(dynamic_cast<FakeReachability*>(&services.reachability()), nullptr);
  EXPECT_EQ(services.reachability().internetReachability(),
            NetworkReachability::ReachableViaLocalAreaNetwork);

  auto real = std::make_unique<DesktopReachability>();
  real->SetForcedOffline(true);
  services.SetReachability(std::move(real));
  EXPECT_EQ(services.reachability().internetReachability(), NetworkReachability::NotReachable);
  services.SetReachability(nullptr);
  EXPECT_NE(dynamic_cast<FakeReachability*>(&services.reachability()), nullptr);
}

TEST(FakeAdMediation, PlaysARewardedVideoThroughAndHoldsAnswersWhenAsked) {
  FakeAdMediation ads;
  std::vector<std::string> events;
  ads.SetEventHandler([&](const AdEvent& e) {
    events.push_back(std::string(ToString(e.type)) + " " + e.info.placement);
  });
  ads.answers.SetHeld(true);
  ads.LoadAd(AdKind::Rewarded, "unit");
  EXPECT_FALSE(ads.IsAdReady(AdKind::Rewarded, "unit"));
  EXPECT_EQ(ads.answers.Release(), 1u);
  EXPECT_TRUE(ads.IsAdReady(AdKind::Rewarded, "unit"));
  ads.answers.SetHeld(false);
  ads.ShowAd(AdKind::Rewarded, "unit", "video_reward_skip");
  ads.ShowAd(AdKind::Rewarded, "unit", "video_reward_skip");  // used up: nothing ready
  EXPECT_EQ(events, (std::vector<std::string>{
                        "Loaded ", "Displayed video_reward_skip", "RevenuePaid video_reward_skip",
                        "ReceivedReward video_reward_skip", "Hidden video_reward_skip",
                        "DisplayFailed video_reward_skip"}));
  EXPECT_EQ(ads.CountCalls("ShowAd"), 2);
}

TEST(FakeRemoteConfig, FetchedValuesCountOnlyOnceActivated) {
  FakeRemoteConfig config;
  config.remoteValues = {{"config_show_rate_game", "7"}, {"config_check_internet", "false"}};
  config.SetDefaults({{"config_show_rate_game", "4"}}, nullptr);
  EXPECT_EQ(config.GetValue("config_show_rate_game").source, ValueSource::Default);
  TaskOutcome outcome = TaskOutcome::Faulted;
  config.Fetch(std::chrono::hours(3), [&](TaskOutcome o) { outcome = o; });
  EXPECT_EQ(outcome, TaskOutcome::Completed);
  EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(config.GetValue("config_show_rate_game").AsLong(), 4);
  bool changed = false;
  config.Activate([&](bool c) { changed = c; });
  EXPECT_TRUE(changed);
  RemoteValue rate = config.GetValue("config_show_rate_game");
  EXPECT_EQ(rate.source, ValueSource::Remote);
  EXPECT_EQ(rate.AsLong(), 7);
  EXPECT_EQ(config.GetValue("config_check_internet").AsBool(), false);
  EXPECT_EQ(config.GetValue("unknown").source, ValueSource::Static);

  auto until = std::chrono::system_clock::now() + std::chrono::minutes(5);
  config.fetchStatus = LastFetchStatus::Failure;
  config.failureReason = FetchFailureReason::Throttled;
  config.throttledEndTime = until;
  config.remoteValues = {};
  config.Fetch(std::chrono::hours(3), nullptr);
  EXPECT_EQ(config.info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(config.info().throttledEndTime, until);
  EXPECT_EQ(config.GetValue("config_show_rate_game").AsLong(), 7);  // still in effect
}

TEST(RemoteValue, ParsesItsTextStrictly) {
  struct Case {
    std::string text;
    std::optional<bool> asBool;
    std::optional<int64_t> asLong;
    std::optional<double> asDouble;
  };
  const std::vector<Case> cases = {
      {"7", std::nullopt, 7, 7.0},
      {"1", true, 1, 1.0},
      {"0", false, 0, 0.0},
      {"TRUE", true, std::nullopt, std::nullopt},
      {"off", false, std::nullopt, std::nullopt},
      {"", false, std::nullopt, std::nullopt},
      {"2.5", std::nullopt, std::nullopt, 2.5},
      {"7 ", std::nullopt, std::nullopt, std::nullopt},
      {"seven", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt, 1e20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RemoteValue v{c.text, ValueSource::Remote};
    EXPECT_EQ(v.AsBool(), c.asBool);
    EXPECT_EQ(v.AsLong(), c.asLong);
    EXPECT_EQ(v.AsDouble(), c.asDouble);
  }
}
