/*
 * Checks what reaches the analytics platform through the static Analytics and AnalyticsRevenueAds
 * calls, and when. One group boots a GameService on an engine with fake analytics and remote
 * config, steps frames and reads back what the fakes recorded; the other uses LocalAnalytics,
 * which writes to a folder, alone or under a GameService. Events get through only after the
 * dependency check has been answered and a later frame has run the initialisation, so frames are
 * stepped before anything is logged. The preferences store, the captured log and VexonRemoteConfig
 * outlive an engine, so a run resets them before it creates the service, the store only if asked.
 */
#include <chrono>
#include <ctime>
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
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeAnalytics.h"
#include "platform/services/fakes/FakeAttribution.h"
#include "platform/services/fakes/FakeRemoteConfig.h"
#include "platform/store/PlayerPrefs.h"
#include "services/Analytics.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/GameService.h"
#include "services/VexonRemoteConfig.h"
#include "services/local/EventJournal.h"
#include "services/local/LocalAnalytics.h"

namespace fs = std::filesystem;
using engine::DependencyStatus;

namespace {

// A run with the analytics platform behind a fake; the store persists across runs unless
// `freshStore`.
struct AnalyticsRun {
  engine::Engine engine;
  // These pointers only observe: Services takes ownership of both fakes and the service belongs to
  // its game object, so they are good only while `engine` lives.
  engine::FakeAnalytics* analytics = nullptr;
  engine::FakeRemoteConfig* remote = nullptr;
  GameService* service = nullptr;

  // With `held` the fake keeps its answers back until a test calls answers.Release(); without it
  // the service is initialised by the time the constructor returns, provided the status is
  // Available.
  explicit AnalyticsRun(DependencyStatus status = DependencyStatus::Available, bool held = false,
                        bool freshStore = true) {
    if (freshStore) engine::PlayerPrefs::Use(nullptr);
    // Switching the log off does not stop the capture: Errors() still finds what was logged as an
    // error after this point.
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    VexonRemoteConfig::Reset();
    auto& services = engine.System<engine::Services>();
    auto fake = std::make_unique<engine::FakeAnalytics>();
    analytics = fake.get();
    // Status and hold have to be set before the frames at the end of the constructor, because the
    // service makes its dependency check during them.
    analytics->dependencyStatus = status;
    analytics->answers.SetHeld(held);
    services.SetAnalytics(std::move(fake));
    auto fakeRemote = std::make_unique<engine::FakeRemoteConfig>();
    remote = fakeRemote.get();
    services.SetRemoteConfig(std::move(fakeRemote));
    service = engine::GameObject::Create("GameService")->AddComponent<GameService>();
    // The service initialises on a frame of its own after the answer, not inside the answer, so
    // without these frames the calls of a test would be dropped as too early.
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1 / 60.0);
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (auto& e : engine::Debug::TakeCaptured())
      if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
  }
};

// The joystick call matters most for the silence test: when it gets through, it also saves a key,
// so a call that was wrongly accepted shows in the store as well as in the events.
void LogEverything() {
  Analytics::LogEndGameWin(3);
  Analytics::LogEndGameLose(3);
  Analytics::LogTapToPlay();
  Analytics::LogEventByName("Monetize_no_reward");
  Analytics::LogEventWatchVideo("video_reward_skip");
  Analytics::LogFirstLogJoystick();
  Analytics::SetUserProperty("k", "v");
  AnalyticsRevenueAds::SendEvent({"US", "n", "u", "p", 0.1, "banner"}, AdFormat::banner);
}

}  // namespace

// A joystick report dropped here must not leave its key behind, or the one report of the
// installation would be lost for good.
TEST(Analytics, SilentBeforeThePlatformIsReadyAndWhenItFails) {
  struct Case {
    const char* what;
    DependencyStatus status;
    bool held;
    // Waiting is not an error and logs nothing; a negative answer logs one. The texts are compared
    // exactly, double space included.
    std::vector<std::string> errors;
  } cases[] = {
      {"still verifying", DependencyStatus::Available, true, {}},
      {"unavailable", DependencyStatus::Unavailable, false, {"firebase Ready  Error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnalyticsRun run(c.status, c.held);
    run.Frames(10);
    LogEverything();
    EXPECT_FALSE(run.service->FirebaseInitialized());
    EXPECT_TRUE(run.analytics->events.empty());
    EXPECT_TRUE(run.analytics->userProperties.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("first_use_joystik"));
    EXPECT_TRUE(run.remote->fetches.empty());
    EXPECT_EQ(run.Errors(), c.errors);
  }
}

// Two answers are released in turn: the dependency check first, then the app-instance id, for
// which the service must have had a frame to initialise.
TEST(Analytics, WaitsFrameByFrameForThePlatformThenInitialisesOnce) {
  AnalyticsRun run(DependencyStatus::Available, /*held=*/true);
  run.Frames(30);
  EXPECT_EQ(run.service->firebaseReady, VerifyFirebase::Verifying);
  run.analytics->answers.Release();
  EXPECT_EQ(run.service->firebaseReady, VerifyFirebase::Done);
  // Done means only that the check was answered. Initialisation follows on the next frame, so the
  // two states differ at this point.
  EXPECT_FALSE(run.service->FirebaseInitialized());
  run.Frames(1);
  run.analytics->answers.Release();  // the app-instance id
  EXPECT_TRUE(run.service->FirebaseInitialized());
  // Comparing the whole list also proves that there was one fetch, not one for each frame.
  EXPECT_EQ(run.remote->fetches, (std::vector<std::chrono::seconds>{std::chrono::hours(3)}));
  EXPECT_TRUE(run.service->IsLoadRemoteConfigSucces());
  // Still one check after 33 frames: 2 in the constructor, 30 while waiting and 1 after the
  // answer.
  EXPECT_EQ(run.analytics->dependencyChecks, 1);
}

TEST(Analytics, InitialisationSetsTheUserPropertiesAndTheIds) {
  AnalyticsRun run;
  ASSERT_TRUE(run.service->FirebaseInitialized());
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The properties are compared in the order they were set. tm_yday counts from 0, hence the 1
  // added: 1 January gives "1" and 1 February "32". The level is 1 because the store is fresh.
  EXPECT_EQ(run.analytics->userProperties, (std::vector<std::pair<std::string, std::string>>{
                                               {"last_login", std::to_string(local.tm_yday + 1)},
                                               {"app_version", "20005"},
                                               {"current_level", "level: 1, levelType: Normal"},
                                           }));
  EXPECT_TRUE(run.analytics->collectionEnabled);
  EXPECT_EQ(run.analytics->sessionTimeout, std::chrono::minutes(30));
  EXPECT_EQ(AnalyticsRevenueAds::AppsflyerID, "fake-device-id");
  EXPECT_EQ(AnalyticsRevenueAds::FirebaseID, "fake-app-instance");
  EXPECT_TRUE(run.Errors().empty());
}

// Zeros fill the number up to three digits and longer numbers are not cut. A minus sign does not
// count as a digit, so -5 gives "-005", where printf's %03d would give "-05".
TEST(Analytics, LevelEventNamesHaveAtLeastThreeDigits) {
  struct Case {
    bool win;
    int level;
    const char* name;
  } cases[] = {
      {true, 7, "level_win_007"}, {true, 12, "level_win_012"},    {false, 123, "level_lose_123"},
      {true, 0, "level_win_000"}, {true, 1234, "level_win_1234"}, {false, -5, "level_lose_-005"},
  };
  AnalyticsRun run;
  for (const Case& c : cases) {
    // One run serves all cases, so the list is emptied to leave only this case's event at index 0.
    run.analytics->events.clear();
    c.win ? Analytics::LogEndGameWin(c.level) : Analytics::LogEndGameLose(c.level);
    EXPECT_EQ(run.analytics->EventNames(), std::vector<std::string>{c.name});
    EXPECT_TRUE(run.analytics->events[0].parameters.empty());
  }
}

TEST(Analytics, FacadeEventsAndTheirParameters) {
  AnalyticsRun run;
  Analytics::LogTapToPlay();
  Analytics::LogEventByName("Monetize_no_interstitial");
  Analytics::LogEventWatchVideo("video_reward_pickWeapon");
  // The list was not cleared after the start, so this equality also shows that initialisation logs
  // no event of its own.
  EXPECT_EQ(run.analytics->events,
            (std::vector<engine::FakeAnalytics::Event>{
                {"tap_to_play", {}},
                {"Monetize_no_interstitial", {}},
                {"event_watch_video", {{"watch_video", std::string("video_reward_pickWeapon")}}},
            }));
}

// The memory of the report is the key in the store, not a field of the run, so it holds within one
// run and across a restart.
TEST(Analytics, FirstUseOfTheJoystickIsReportedOncePerInstallation) {
  {
    AnalyticsRun first;
    Analytics::LogFirstLogJoystick();
    Analytics::LogFirstLogJoystick();
    EXPECT_EQ(first.analytics->EventNames(), std::vector<std::string>{"first_use_joystik"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("first_use_joystik", 0), 1);
  }
  // The first run is already destroyed, so this one acts as the next start of the game on the same
  // installation.
  AnalyticsRun later(DependencyStatus::Available, false, /*freshStore=*/false);
  Analytics::LogFirstLogJoystick();
  EXPECT_TRUE(later.analytics->events.empty());
  // Drops the saved key, so that later tests do not start with the joystick already reported.
  engine::PlayerPrefs::Use(nullptr);
}

TEST(AnalyticsLocal, EventsAndUserPropertiesAreAppendedAsJsonLines) {
  fs::path dir =
      fs::temp_directory_path() / ("quorra-analytics-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  {
    engine::Engine engine;
    auto journal = std::make_shared<EventJournal>(dir);
    LocalAnalytics analytics(journal, engine.System<engine::MainThreadQueue>().poster(),
                             dir / "analytics_instance_id");
    analytics.SetUserProperty("app_version", "20005");
    analytics.LogEvent("ad_impression_vexon",
                       {{"ad_platform", std::string("applovin")}, {"value", 0.0004}});
    // Switching collection off is itself written as a line, while the event after it is dropped
    // from both the file and the journal: three lines in all, not four.
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("dropped", {});

    // Read while the journal is still open, so each line has to be in the file as soon as its call
    // returns.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["userProperty"], "app_version");
    EXPECT_EQ(lines[0]["value"], "20005");
    EXPECT_EQ(lines[1]["event"], "ad_impression_vexon");
    EXPECT_EQ(lines[1]["params"].dump(), R"({"ad_platform":"applovin","value":0.0004})");
    EXPECT_EQ(lines[2]["setting"], "analytics_collection_enabled");

    // The journal hands over events only; the user property and the setting are in the file but
    // not here.
    auto events = journal->TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression_vexon");
    EXPECT_TRUE(journal->TakeEvents().empty());  // taken once

    std::optional<std::string> id, again;
    analytics.GetAppInstanceId([&](std::optional<std::string> v) { id = v; });
    // The id is delivered through the main-thread queue, so the callback needs a step before `id`
    // can be read.
    engine.Step(1 / 60.0);
    // A second instance on the same id file plays the part of a restart. The id itself is not
    // known beforehand, so the two are only compared with each other.
    LocalAnalytics restarted(journal, engine.System<engine::MainThreadQueue>().poster(),
                             dir / "analytics_instance_id");
    restarted.GetAppInstanceId([&](std::optional<std::string> v) { again = v; });
    engine.Step(1 / 60.0);
    ASSERT_TRUE(id && again);
    EXPECT_EQ(*id, *again);  // kept for the installation
  }
  // Comes after the inner block, so that the stream and the journal have let go of their files.
  fs::remove_all(dir);
}

TEST(AnalyticsLocal, AnUnwritableDataFolderMakesThePlatformUnavailable) {
  // A plain file stands where the folder should be. Nothing can be created beneath it, even by a
  // user whom permission bits would not stop.
  fs::path file =
      fs::temp_directory_path() / ("quorra-not-a-folder-" + std::to_string(std::random_device{}()));
  std::ofstream(file) << "x";
  {
    engine::Engine engine;
    engine::PlayerPrefs::Use(nullptr);
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    auto& services = engine.System<engine::Services>();
    services.SetAnalytics(std::make_unique<LocalAnalytics>(
        std::make_shared<EventJournal>(file), engine.System<engine::MainThreadQueue>().poster(),
        fs::path()));
    auto* service = engine::GameObject::Create("GameService")->AddComponent<GameService>();
    for (int i = 0; i < 3; ++i) engine.Step(1 / 60.0);
    EXPECT_EQ(service->firebaseReady, VerifyFirebase::Error);
    EXPECT_FALSE(service->FirebaseInitialized());
    std::vector<std::string> errors;
    for (auto& e : engine::Debug::TakeCaptured())
      if (e.level == engine::LogLevel::Error) errors.push_back(e.text);
    // The journal's own error comes first and names the file it could not open; the service's
    // error follows once the check has come back negative.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("analytics.jsonl"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "firebase Ready  Error");
  }
  fs::remove(file);
}
