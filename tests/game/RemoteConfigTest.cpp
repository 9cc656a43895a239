/*
 * These tests check how remote configuration values are fetched, cached, activated and read,
 * mostly with the local service behind the game's static configuration class. A Device keeps what
 * outlasts a run, namely the values file, the cache file and a clock set by hand. A GameRun plays
 * one process on that device: it resets the static state, installs a fake HTTP client and the
 * service, initialises, fetches, steps a few frames and takes the log. Tests change the device
 * between runs and read values while the latest run is still alive. One test uses a fake service
 * instead, to hold its answers back.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeHttpClient.h"
#include "platform/services/fakes/FakeRemoteConfig.h"
#include "platform/store/PlayerPrefs.h"
#include "services/VexonRemoteConfig.h"
#include "services/local/LocalRemoteConfig.h"
#include "util/Helper.h"

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;
using std::chrono::hours;

namespace {

// A folder with a random number in its name, so that test processes running side by side do not
// share files. It is removed with its contents at the end of the scope.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("quorra-remote-" + std::to_string(std::random_device{}()));
    fs::create_directories(path);
  }
  ~TempDir() {
    // With an error_code the removal cannot throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A fixed start makes the times in log messages predictable, such as "last fetch time 2025-03-01
// 12:00:00".
const Clock::time_point kStart = *Helper::ParseDateTime("2025-03-01 12:00:00");

// What stays between runs: the data folder (values file and the service's cache) and the clock.
struct Device {
  // Comes first because the paths in settings are built from it.
  TempDir dir;
  // Stands still unless a test moves it, so expiry and throttling can be tested to the second
  // without waiting.
  Clock::time_point now = kStart;
  LocalRemoteConfigSettings settings;
  Device() {
    engine::PlayerPrefs::Use(nullptr);
    // Entries are still captured with the log switched off, and the captured ones are what the
    // tests read.
    engine::Debug::SetLogEnabled(false);
    settings.valuesFile = dir.path / "remote_config.json";
    settings.cacheFile = dir.path / "remote_config_cache.json";
  }
  ~Device() { engine::PlayerPrefs::Use(nullptr); }
  // Replaces the old values. The temporary stream closes the file by the end of the statement,
  // before a run can read it.
  void Write(const std::string& text) { std::ofstream(settings.valuesFile) << text; }
};

// One run of the game: a fresh process that initialises the remote configuration and fetches.
struct GameRun {
  engine::Engine engine;
  engine::FakeHttpClient* http = nullptr;
  std::vector<engine::LogEntry> log;

  // The device must outlive the run, because the service keeps a reference to its clock. The
  // optional serve prepares the HTTP answers before the client is handed over and the fetch
  // begins.
  explicit GameRun(Device& device, const std::function<void(engine::FakeHttpClient&)>& serve = {}) {
    engine::Debug::ClearCaptured();
    // The configuration class keeps its state in statics, so this is what makes a second run in
    // one test behave like a new process.
    VexonRemoteConfig::Reset();
    auto& services = engine.System<engine::Services>();
    auto fakeHttp = std::make_unique<engine::FakeHttpClient>();
    http = fakeHttp.get();
    if (serve) serve(*http);
    services.SetHttp(std::move(fakeHttp));
    // The client is looked up when the service needs it, and the clock is read through the device
    // on each call, so a later change of now is seen. Results come back through the main-thread
    // queue.
    services.SetRemoteConfig(std::make_unique<LocalRemoteConfig>(
        device.settings, engine.System<engine::MainThreadQueue>().poster(),
        [&services]() -> engine::IHttpClient& { return services.http(); },
        [&device] { return device.now; }));
    VexonRemoteConfig::RemoteConfigFirebaseInit();
    VexonRemoteConfig::FetchData();
    // Initialising and fetching only start the work; the queued results are delivered while the
    // engine steps. That is why "Fetching data..." is logged before "RemoteConfig configured and
    // ready!".
    for (int i = 0; i < 5; ++i) engine.Step(1 / 60.0);
    // Taken once at the end of the run, so nothing logged by a later read shows up in it.
    log = engine::Debug::TakeCaptured();
  }
  std::vector<std::string> Texts(engine::LogLevel level = engine::LogLevel::Log) const {
    std::vector<std::string> out;
    for (auto& e : log)
      if (e.level == level) out.push_back(e.text);
    return out;
  }
  // Compares the whole text and the level, so a message with anything added does not match.
  bool Logged(const std::string& text, engine::LogLevel level = engine::LogLevel::Log) const {
    for (auto& e : log)
      if (e.level == level && e.text == text) return true;
    return false;
  }
  // Gives an empty string when there was no error, so a search for a file name in it fails instead
  // of reading past an empty list.
  std::string FirstError() const {
    auto errors = Texts(engine::LogLevel::Error);
    return errors.empty() ? "" : errors[0];
  }
};

// The default of 4 differs from the 7, 9 and 3 used as stored values, so a result of 4 shows that
// the reader fell back.
int RateThreshold() { return VexonRemoteConfig::GetIntConfig("config_show_rate_game", 4); }

}  // namespace

TEST(RemoteConfig, AGoodFetchIsActivatedAndLogged) {
  Device device;
  device.Write(R"({"config_show_rate_game": "7"})");
  GameRun run(device);
  // The full list in order, so an extra or a misplaced message fails too.
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{
                             "Fetching data...",
                             "RemoteConfig configured and ready!",
                             "Fetch completed successfully!",
                             "Remote data loaded and ready (last fetch time 2025-03-01 12:00:00).",
                         }));
  EXPECT_EQ(RateThreshold(), 7);
}

TEST(RemoteConfig, RemoteValuesParseOrFallBackToTheReadersDefault) {
  // Each read is a function because the values exist only after the run. Results are compared as
  // text so that all types fit one table, with booleans printed as 1 or 0. A value that is not
  // wholly a number, or is too large for an int such as 99999999999, gives the default, while
  // blanks around a number are ignored. An object is returned as compact JSON.
  struct Case {
    const char* values;
    std::function<std::string()> read;
    std::string expected;
  } cases[] = {
      {R"({"config_show_rate_game": "7"})", [] { return std::to_string(RateThreshold()); }, "7"},
      {R"({"config_show_rate_game": 7})", [] { return std::to_string(RateThreshold()); }, "7"},
      {R"({"config_show_rate_game": " 12 "})", [] { return std::to_string(RateThreshold()); },
       "12"},
      {R"({"config_show_rate_game": "seven"})", [] { return std::to_string(RateThreshold()); },
       "4"},
      {R"({"config_show_rate_game": "7.5"})", [] { return std::to_string(RateThreshold()); }, "4"},
      {R"({"config_show_rate_game": "99999999999"})",
       [] { return std::to_string(RateThreshold()); }, "4"},
      {R"({"other_key": "7"})", [] { return std::to_string(RateThreshold()); }, "4"},
      {R"({"config_check_internet": "false"})",
       [] {
         // The default is true in the boolean cases, so a 0 can only come from the remote value.
         return std::to_string(VexonRemoteConfig::GetBoolConfig("config_check_internet", true));
       },
       "0"},
      {R"({"config_check_internet": false})",
       [] {
         return std::to_string(VexonRemoteConfig::GetBoolConfig("config_check_internet", true));
       },
       "0"},
      {R"({"config_check_internet": "maybe"})",
       [] {
         // Text that is neither true nor false leaves the caller's default, so the result is 1.
         return std::to_string(VexonRemoteConfig::GetBoolConfig("config_check_internet", true));
       },
       "1"},
      {R"({"next_reward_end_game_user_lose_it": "0"})",
       [] {
         return std::to_string(
             VexonRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true));
       },
       "0"},
      {R"({"speed": "2.5"})",
       [] { return std::to_string(VexonRemoteConfig::GetFloatConfig("speed", 1.0f)); },
       std::to_string(2.5f)},
      {R"({"speed": "fast"})",
       [] { return std::to_string(VexonRemoteConfig::GetFloatConfig("speed", 1.0f)); },
       std::to_string(1.0f)},
      {R"({"title": "城堡 1"})", [] { return VexonRemoteConfig::GetStringConfig("title", "-"); },
       "城堡 1"},
      {R"({"title": {"a": [1, 2]}})",
       [] { return VexonRemoteConfig::GetStringConfig("title", "-"); }, R"({"a":[1,2]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    // A new device for each case, since a cache left by the case before would answer instead of
    // the new file.
    Device device;
    device.Write(c.values);
    GameRun run(device);
    EXPECT_EQ(c.read(), c.expected);
  }
}

TEST(RemoteConfig, AReadBeforeTheDefaultsAreAcceptedGivesTheCallersDefault) {
  engine::Engine engine;
  engine::PlayerPrefs::Use(nullptr);
  VexonRemoteConfig::Reset();
  auto fake = std::make_unique<engine::FakeRemoteConfig>();
  engine::FakeRemoteConfig* remote = fake.get();
  engine.System<engine::Services>().SetRemoteConfig(std::move(fake));
  // No frame is stepped in this test: unless held, the fake answers in time for the read that
  // follows the fetch.
  remote->remoteValues = {{"config_show_rate_game", "7"}};
  VexonRemoteConfig::RemoteConfigFirebaseInit();
  VexonRemoteConfig::FetchData();
  EXPECT_EQ(RateThreshold(), 7);

  // A new process: the service still knows the value it activated before.
  VexonRemoteConfig::Reset();
  // Holding the answers keeps the initialisation unfinished, which opens the gap between knowing a
  // value and being allowed to read it.
  remote->answers.SetHeld(true);
  VexonRemoteConfig::RemoteConfigFirebaseInit();
  EXPECT_FALSE(VexonRemoteConfig::InitSuccess());
  EXPECT_EQ(RateThreshold(), 4);  // the service knows 7, but has not accepted the defaults
  remote->answers.Release();
  EXPECT_EQ(RateThreshold(), 7);
  // A repeated call does nothing, so no further answer is left waiting.
  VexonRemoteConfig::RemoteConfigFirebaseInit();  // once per process
  EXPECT_EQ(remote->answers.pending(), 0u);
}

TEST(RemoteConfig, ASourceThatCannotBeReadKeepsTheValuesOfTheLastRun) {
  // Each case first gets a good run with 7, then breaks the source in its own way. Setting a url
  // makes the service ask over HTTP instead of reading the values file. An empty serve leaves the
  // fake client without prepared answers.
  struct Case {
    const char* what;
    std::function<void(Device&)> breakSource;
    std::function<void(engine::FakeHttpClient&)> serve;
    const char* named;  // in the error; empty: a warning, not an error
  } cases[] = {
      {"malformed JSON",
       [](Device& d) { d.Write("{\"config_show_rate_game\": "); },
       {},
       "remote_config.json"},
      {"not an object", [](Device& d) { d.Write("[7]"); }, {}, "remote_config.json"},
      {"nested 400,000 deep",
       [](Device& d) { d.Write(std::string(400000, '[') + std::string(400000, ']')); },
       {},
       "remote_config.json"},
      {"a number past a double", [](Device& d) { d.Write(R"({"a": 1.5e21474836483})"); }, {},
       "remote_config.json"},
      {"HTTP answer nested too deep",
       [](Device& d) { d.settings.url = "https://config.example/values"; },
       [](engine::FakeHttpClient& h) {
         // The brackets are opened 100,000 times and not closed. Code that called itself once per
         // level could exhaust the stack here, so the text must be refused as an ordinary error.
         h.RespondOk("https://config.example/values", "{\"a\":" + std::string(100000, '[') + "}");
       },
       "https://config.example/values"},
      {"no file", [](Device& d) { fs::remove(d.settings.valuesFile); }, {}, ""},
      {"HTTP error status", [](Device& d) { d.settings.url = "https://config.example/values"; },
       [](engine::FakeHttpClient& h) {
         engine::HttpResponse r;
         r.status = 500;
         h.Respond("https://config.example/values", r);
       },
       "https://config.example/values"},
      {"HTTP answer not JSON", [](Device& d) { d.settings.url = "https://config.example/values"; },
       [](engine::FakeHttpClient& h) { h.RespondOk("https://config.example/values", "<html>"); },
       "https://config.example/values"},
      {"no connection", [](Device& d) { d.settings.url = "https://config.example/values"; },
       [](engine::FakeHttpClient& h) {
         h.Fail("https://config.example/values", engine::HttpError::Connection);
       },
       "https://config.example/values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Device device;
    device.Write(R"({"config_show_rate_game": "7"})");
    { GameRun first(device); }
    // Within three hours the cache would answer and the broken source would not be read at all.
    device.now += hours(4);  // past the cache expiry
    c.breakSource(device);
    GameRun second(device, c.serve);
    EXPECT_TRUE(second.Logged("Fetch encountered an error."));
    EXPECT_TRUE(second.Logged("Fetch failed for unknown reason"));
    // Tests the first character: an empty name stands for the absent file, which is worth a
    // warning but not an error.
    if (*c.named) {
      EXPECT_NE(second.FirstError().find(c.named), std::string::npos) << second.FirstError();
    } else {
      EXPECT_TRUE(second.Texts(engine::LogLevel::Error).empty());
      EXPECT_FALSE(second.Texts(engine::LogLevel::Warning).empty());
    }
    // 7 is the value activated by the first run; the default of 4 would mean that the failed fetch
    // had wiped it.
    EXPECT_EQ(RateThreshold(), 7);
  }
}

TEST(RemoteConfig, TheHttpSourceIsAskedWithItsLimits) {
  Device device;
  device.settings.url = "https://config.example/values";
  // No values file was written, so the 9 can only have come over HTTP.
  GameRun run(device, [](engine::FakeHttpClient& h) {
    h.RespondOk("https://config.example/values", R"({"config_show_rate_game": "9"})");
  });
  ASSERT_EQ(run.http->requests.size(), 1u);
  // The size limit has to travel with the request, so that the client can stop an oversized answer
  // while it is still arriving.
  EXPECT_EQ(run.http->requests[0].maxBodyBytes, device.settings.maxBytes);
  EXPECT_GT(run.http->requests[0].timeoutSeconds, 0.0);
  EXPECT_EQ(RateThreshold(), 9);
}

TEST(RemoteConfig, FetchesWithinThreeHoursAreAnsweredFromTheCache) {
  // The cases sit on both sides of the limit: at 2:59:59 the cached 7 still answers, and at
  // exactly 3:00:00 the source is asked and gives 9.
  struct Case {
    Clock::duration later;
    int expected;
  } cases[] = {{hours(1), 7}, {hours(3) - std::chrono::seconds(1), 7}, {hours(3), 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::chrono::duration_cast<std::chrono::seconds>(c.later).count());
    Device device;
    device.Write(R"({"config_show_rate_game": "7"})");
    { GameRun first(device); }
    device.Write(R"({"config_show_rate_game": "9"})");
    device.now += c.later;
    GameRun second(device);
    // An answer from the cache is reported as a success as well, so only the value tells the cases
    // apart.
    EXPECT_TRUE(second.Logged("Fetch completed successfully!"));
    EXPECT_EQ(RateThreshold(), c.expected);
  }
}

TEST(RemoteConfig, AThrottledFetchLogsItsEndAndTheActivatedValuesStay) {
  Device device;
  // One fetch per window: the first run uses it up for the next 24 hours.
  device.settings.fetchLimit = 1;
  device.settings.throttleWindow = hours(24);
  device.Write(R"({"config_show_rate_game": "7"})");
  { GameRun first(device); }
  device.Write(R"({"config_show_rate_game": "9"})");
  // Past the three-hour cache, so the throttle is the only thing that can keep the new 9 out.
  device.now += hours(4);
  GameRun second(device);
  EXPECT_TRUE(second.Logged("Fetch encountered an error."));
  // The end counts from the first fetch and not from the refused one: 2025-03-01 12:00:00 plus 24
  // hours is 2025-03-02 12:00:00.
  EXPECT_TRUE(second.Logged("Fetch throttled until " + Helper::FormatDateTime(kStart + hours(24))))
      << ::testing::PrintToString(second.Texts());
  EXPECT_EQ(RateThreshold(), 7);

  // Exactly at the end of the window the first fetch no longer counts, so the third run may ask
  // the source.
  device.now = kStart + hours(24);  // the window has passed
  GameRun third(device);
  EXPECT_EQ(RateThreshold(), 9);
}

TEST(RemoteConfig, AnUnreadableCacheStartsEmptyAndIsReplaced) {
  Device device;
  std::ofstream(device.settings.cacheFile) << "{broken";
  device.Write(R"({"config_show_rate_game": "7"})");
  GameRun run(device);
  EXPECT_NE(run.FirstError().find("remote_config_cache.json"), std::string::npos);
  EXPECT_EQ(RateThreshold(), 7);
  // One hour is within the cache's life, so this run relies on the file the first run wrote in
  // place of the broken one. The lack of errors shows that it can be read.
  device.now += hours(1);
  GameRun again(device);
  EXPECT_TRUE(again.Texts(engine::LogLevel::Error).empty());
  EXPECT_EQ(RateThreshold(), 7);
}

TEST(RemoteConfig, ACachedFetchTimeTheClockCannotHoldIsIgnored) {
  // The largest signed 64-bit number, a negative one, and the largest unsigned 64-bit number,
  // which does not fit a signed one.
  for (const char* time : {"9223372036854775807", "-5", "18446744073709551615"}) {
    SCOPED_TRACE(time);
    Device device;
    device.Write(R"({"config_show_rate_game": "7"})");
    // The odd time is put in both places that hold fetch times. The cache has 3 as its active
    // value and the source has 7, so the result shows which of them was used.
    std::ofstream(device.settings.cacheFile)
        << R"({"fetched":{},"active":{"config_show_rate_game":"3"},"fetchTime":)" << time
        << R"(,"fetchTimes":[)" << time << "]}";
    GameRun run(device);
    // Not taken for a fetch in the far future (or the past): the source is asked again.
    EXPECT_EQ(RateThreshold(), 7);
    EXPECT_FALSE(run.Texts(engine::LogLevel::Warning).empty());
  }
}

TEST(RemoteConfig, TheCachedSecondaryTableReadsTypedValues) {
  // The table is stored as one JSON object whose values are texts. For booleans "2" is read as a
  // number other than 1 and gives false, while "yes" gives the default. The error flag marks
  // tables that are unusable as a whole: cut short, not an object, or holding a value that is not
  // text. A single text that is not a number falls back without an error.
  struct Case {
    const char* stored;
    std::function<std::string()> read;
    std::string expected;
    bool error;
  } cases[] = {
      {R"({"ads":"1"})",
       [] { return std::to_string(VexonRemoteConfig::PlayfabBoolConfig("ads", false)); }, "1",
       false},
      {R"({"ads":"2"})",
       [] { return std::to_string(VexonRemoteConfig::PlayfabBoolConfig("ads", true)); }, "0",
       false},
      {R"({"ads":"yes"})",
       [] { return std::to_string(VexonRemoteConfig::PlayfabBoolConfig("ads", true)); }, "1",
       false},
      {R"({"n":"12"})", [] { return std::to_string(VexonRemoteConfig::PlayfabIntConfig("n", 3)); },
       "12", false},
      {R"({"n":"1.5"})", [] { return std::to_string(VexonRemoteConfig::PlayfabIntConfig("n", 3)); },
       "3", false},
      {R"({"f":"1.5"})",
       [] { return std::to_string(VexonRemoteConfig::PlayfabFloatConfig("f", 0.0f)); },
       std::to_string(1.5f), false},
      {R"({"s":"text"})", [] { return VexonRemoteConfig::PlayfabStringConfig("s", "-"); }, "text",
       false},
      {R"({"s":"text")", [] { return VexonRemoteConfig::PlayfabStringConfig("s", "-"); }, "-",
       true},
      {R"(["s"])", [] { return VexonRemoteConfig::PlayfabStringConfig("s", "-"); }, "-", true},
      {R"({"s":["text"]})", [] { return VexonRemoteConfig::PlayfabStringConfig("s", "-"); }, "-",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Device device;
    // Set after the device is built, because its constructor changes which store PlayerPrefs uses,
    // and before the run, which loads the table.
    engine::PlayerPrefs::SetString("CONFIG_CACHED", c.stored);
    GameRun run(device);
    EXPECT_EQ(c.read(), c.expected);
    // The log was taken before the read above, so the error comes from loading the table, and it
    // appears exactly once.
    EXPECT_EQ(run.Texts(engine::LogLevel::Error).size(), c.error ? 1u : 0u);
  }
}

TEST(RemoteConfig, NumbersParseAsWholeTexts) {
  // The whole text must be a decimal integer. Blanks around it and a leading sign are allowed, but
  // "7a", "0x10" and "1e3" are refused although they begin with digits. 2147483647 is the largest
  // int, and one more is refused instead of wrapping.
  struct Case {
    const char* text;
    bool parses;
    int value;
  } cases[] = {{"7", true, 7},
               {" -3 ", true, -3},
               {"+5", true, 5},
               {"", false, 0},
               {"7a", false, 0},
               {"0x10", false, 0},
               {"2147483647", true, 2147483647},
               {"2147483648", false, 0},
               {"1e3", false, 0}};
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_EQ(VexonRemoteConfig::ParseInt(c.text, value), c.parses) << '"' << c.text << '"';
    // The output is checked only after a success; what it holds after a refusal is left open.
    if (c.parses) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}
