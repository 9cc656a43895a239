#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../support/PromoServerProcess.h"
#include "DriverProcess.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "quorra-promo-game-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string OneEnemy(int enemyPower) {
  return R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10,
    "towers": [ { "floors": [ [ { "prefab": "Enemy_Sword", "position": 3, "power": )" +
         std::to_string(enemyPower) + R"(, "operator": "ADD", "type": "ENEMY" } ] ] } ] })";
}

bool Has(const Json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), Json(name)) != list.end();
}

struct Player {
  DriverProcess game;
  explicit Player(std::vector<std::string> args, std::string dataDir = "")
      : game(std::move(args), std::move(dataDir)) {
    game.Cmd("step", {{"seconds", 6.0}});
  }
  ~Player() {
    game.Cmd("quit");
    game.Wait();
  }
  Json State() { return game.Cmd("state"); }
  // Game time in small steps, with real time for the promotion server to answer.
  template <class Pred>
  Json Until(Pred done, double realSeconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    Json s = State();
    while (!done(s) && std::chrono::steady_clock::now() < end) {
      game.Cmd("step", {{"seconds", 0.05}});
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      s = State();
    }
    return s;
  }
  Json Tap(const std::string& screen, const std::string& button) {
    return game.Cmd("tap", {{"screen", screen}, {"button", button}});
  }
  void Drop() {
    Json s = Until([&](const Json& s) {
      if (Has(s["screens"], "UiPickingWeapon")) Tap("UiPickingWeapon", "btnNoThanks");
      return s["hero"].is_object() && s["hero"]["controllable"] == true &&
             s["gameState"] == "IN_GAME";
    });
    ASSERT_EQ(s["gameState"], "IN_GAME") << s.dump();
    Json a = game.Cmd("drop", {{"floor", 0}});
    for (int i = 0; i < 40 && !a["ok"].get<bool>(); ++i) {
      game.Cmd("step", {{"seconds", 0.1}});
      a = game.Cmd("drop", {{"floor", 0}});
    }
    ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  }
};

std::set<std::string> ShownPackages(const Json& s) {
  std::set<std::string> out;
  if (!s["promo"].is_object()) return out;
  for (const Json& slot : s["promo"]["slots"])
    if (slot["shown"] == true) out.insert(slot["package"].get<std::string>());
  return out;
}

}  // namespace

TEST(PromoGame, TheWinAndLoseScreensShowThreeGamesThatCanBeTappedAndThePlayerGoesOn) {
  TempDir levels, server;
  std::ofstream(levels.path / "001.json") << OneEnemy(1);
  std::ofstream(levels.path / "002.json") << OneEnemy(100);
  fs::copy(QUORRA_SOURCE_DIR "/tools/promo_server/sample", server.path,
           fs::copy_options::recursive);
  PromoServerProcess process(server.path);
  ASSERT_FALSE(process.base().empty());

  Player p({"--levels", levels.path.string(), "--promo-server", process.base()});
  EXPECT_TRUE(p.State()["promo"].is_null());  // the lobby has no panel
  ASSERT_TRUE(p.Tap("UiMainLobby", "btnPlay")["ok"].get<bool>());
  p.Drop();
  Json s = p.Until([](const Json& s) { return ShownPackages(s).size() == 3; });
  ASSERT_TRUE(Has(s["screens"], "UiWin")) << s.dump();
  ASSERT_EQ(ShownPackages(s).size(), 3u) << s["promo"].dump();
  for (const Json& slot : s["promo"]["slots"]) {
    EXPECT_EQ(slot["type"], "Image");
    EXPECT_EQ(slot["state"], "Playing");
  }
  EXPECT_EQ(process.requests().front(),
            "/api/cross_promotion?PackageName=com.zeredevu.palomet&Platform=0");

  // A slot opens its store page; the win screen stays and its own button still leads on.
  Json tap = p.Tap("UiWin", "Game0");
  EXPECT_TRUE(tap["ok"].get<bool>()) << tap.dump();
  EXPECT_TRUE(Has(p.State()["screens"], "UiWin"));
  ASSERT_TRUE(p.Tap("UiWin", "btnX3Coin")["ok"].get<bool>());
  s = p.Until([](const Json& s) { return s["gameState"] == "IN_GAME" && s["displayLevel"] == 2; });
  ASSERT_EQ(s["displayLevel"], 2) << s.dump();
  EXPECT_TRUE(s["promo"].is_null());

  // Level 2 is lost: the lose screen shows the panel from the answer and images in hand.
  p.Drop();
  s = p.Until([](const Json& s) { return ShownPackages(s).size() == 3; });
  ASSERT_TRUE(Has(s["screens"], "UiLose")) << s.dump();
  EXPECT_EQ(ShownPackages(s).size(), 3u);
  ASSERT_TRUE(p.Tap("UiLose", "Game2")["ok"].get<bool>());
  ASSERT_TRUE(p.Tap("UiLose", "btnHome")["ok"].get<bool>());
  s = p.Until([](const Json& s) { return Has(s["screens"], "UiMainLobby"); });
  EXPECT_TRUE(Has(s["screens"], "UiMainLobby")) << s.dump();
  // One answer, then each image once: the lose screen's draw reuses the cached files.
  std::vector<std::string> requests = process.requests();
  EXPECT_EQ(std::set<std::string>(requests.begin(), requests.end()).size(), requests.size());
}

TEST(PromoGame, EachLaunchSchedulesAReminderADayLaterOnTheOpenAppChannel) {
  TempDir data;
  for (size_t launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    const auto before = std::chrono::system_clock::now();
    Player p({}, data.path.string());
    Json n = p.game.Cmd("notifications");
    ASSERT_TRUE(n["ok"].get<bool>()) << n.dump();
    ASSERT_EQ(n["channels"].size(), 2u);
    EXPECT_EQ(n["channels"][0]["id"], "channel_lucky");
    EXPECT_EQ(n["channels"][1]["id"], "channel_open_app");
    ASSERT_EQ(n["notifications"].size(), launch) << n.dump();
    const Json& last = n["notifications"].back();
    EXPECT_EQ(last["channel"], "channel_open_app");
    EXPECT_EQ(last["status"], 1);
    EXPECT_FALSE(last["title"].get<std::string>().empty());
    const int64_t due = last["fireTime"].get<int64_t>();
    const int64_t expected =
        std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count() +
        24 * 3600;
    EXPECT_NEAR(static_cast<double>(due), static_cast<double>(expected), 60.0);
  }
}
