/*
 * Plays whole levels against a local promotion server and checks the panel of promoted games on
 * the win and lose screens, the layout around it, and the reminder scheduled at launch. The server
 * works from a temporary copy of the sample folder, and the game is pointed at it by command line.
 * Because answers arrive in real time, the Player here waits against a real clock while stepping
 * game time, unlike play::Player. Folders and server are declared before the player, so the game
 * quits before they are torn down.
 */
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
#include "Player.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;
using play::Has;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "quorra-promo-game-XXXXXX").string();
    // mkdtemp fills in the X's of `t` and returns that same buffer, which is copied into `path`.
    path = mkdtemp(t.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The hero starts with power 10, so the argument decides the level: 1 is a win on the first drop,
// 100 a loss.
std::string OneEnemy(int enemyPower) {
  return R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10,
    "towers": [ { "floors": [ [ { "prefab": "Enemy_Sword", "position": 3, "power": )" +
         std::to_string(enemyPower) + R"(, "operator": "ADD", "type": "ENEMY" } ] ] } ] })";
}

struct Player {
  DriverProcess game;
  explicit Player(std::vector<std::string> args, std::string dataDir = "")
      : game(std::move(args), std::move(dataDir)) {
    // Six seconds of game time take the game past its loading screen, so a test can tap the lobby
    // straight away.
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
    // The limit is real time. Each round steps 0.05 s of game time and sleeps at least 5 ms, so
    // the default 10 s covers at most about 100 s of game time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    Json s = State();
    // The condition is asked once per round and may itself send commands, as ReadyToDrop does. At
    // the deadline the last state is returned whether or not it holds, so callers assert on it
    // afterwards.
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
    Json s = Until([&](const Json& s) { return play::ReadyToDrop(game, s); });
    ASSERT_EQ(s["gameState"], "IN_GAME") << s.dump();
    // Forty retries allow 4 s of game time for a refused drop to be accepted.
    Json a = play::Drop(game, 0, 40);
    ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  }
};

// Names of the packages whose slots are shown, or an empty set while there is no panel. Being a
// set, it counts a repeated package once, so a size of 3 means three different games.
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
  // Level 1 is won (10 against 1) and level 2 is lost (10 against 100), so one run visits both end
  // screens.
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
  // Images load while the screen is already up, so the wait is for three shown slots and not for
  // the screen alone.
  Json s = p.Until([](const Json& s) { return ShownPackages(s).size() == 3; });
  ASSERT_TRUE(Has(s["screens"], "UiWin")) << s.dump();
  ASSERT_EQ(ShownPackages(s).size(), 3u) << s["promo"].dump();
  for (const Json& slot : s["promo"]["slots"]) {
    EXPECT_EQ(slot["type"], "Image");
    EXPECT_EQ(slot["state"], "Playing");
  }
  // The server was started for this test, so its first request must be the query for the list of
  // games, ahead of any image.
  EXPECT_EQ(process.requests().front(),
            "/api/cross_promotion?PackageName=com.zeredevu.palomet&Platform=0");

  // A slot opens its store page; the win screen stays and its own button still leads on.
  Json tap = p.Tap("UiWin", "Game0");
  EXPECT_TRUE(tap["ok"].get<bool>()) << tap.dump();
  EXPECT_TRUE(Has(p.State()["screens"], "UiWin"));
  ASSERT_TRUE(p.Tap("UiWin", "btnX3Coin")["ok"].get<bool>());
  // Both conditions are needed: the game state alone could still describe the level just won.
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
  // The set drops repeats, so the two sizes agree only if no request was made twice.
  EXPECT_EQ(std::set<std::string>(requests.begin(), requests.end()).size(), requests.size());
}

// Boxes are [left, top, right, bottom]; touching edges do not count as covering.
bool Overlap(const Json& a, const Json& b) {
  // Two boxes overlap when each starts before the other ends on both axes. With strict
  // comparisons, [0,0,10,10] and [10,0,20,10] do not overlap, since 10 < 10 is false.
  return a[0].get<double>() < b[2].get<double>() && b[0].get<double>() < a[2].get<double>() &&
         a[1].get<double>() < b[3].get<double>() && b[1].get<double>() < a[3].get<double>();
}

bool Inside(const Json& point, const Json& box) {
  const double x = point[0].get<double>(), y = point[1].get<double>();
  // Strict as well: a point on the edge of a box is outside it.
  return x > box[0].get<double>() && x < box[2].get<double>() && y > box[1].get<double>() &&
         y < box[3].get<double>();
}

// What the win screen draws over the scene behind it: no two of its parts overlap, none
// covers a dancing figure, and every figure is in view.
void ExpectWinScreenClear(DriverProcess& game, size_t figuresExpected) {
  const std::vector<std::string> parts = {"Ribbon", "RewardTrack", "Game0",     "Game1",
                                          "Game2",  "Wheel",       "btnX3Coin", "btnCollectGold"};
  Json layout = game.Cmd("layout", {{"screen", "UiWin"}, {"names", parts}});
  ASSERT_TRUE(layout["ok"].get<bool>()) << layout.dump();
  const Json& rects = layout["rects"];
  // Starting `j` after `i` compares each pair once, 28 pairs for the eight parts. A part with a
  // null rectangle is skipped, here and in the figure check below.
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j)
      if (!rects[parts[i]].is_null() && !rects[parts[j]].is_null()) {
        EXPECT_FALSE(Overlap(rects[parts[i]], rects[parts[j]]))
            << parts[i] << " " << rects[parts[i]] << " overlaps " << parts[j] << " "
            << rects[parts[j]];
      }
  // The count is checked first, since with no figures the loop below would pass without testing
  // anything.
  ASSERT_EQ(layout["figures"].size(), figuresExpected) << layout.dump();
  for (const Json& figure : layout["figures"])
    for (const Json& point : figure) {
      // A point that is not an array stands for one out of view. It has to be caught before Inside
      // reads its coordinates.
      ASSERT_TRUE(point.is_array()) << "a figure is off screen: " << figure;
      for (const std::string& part : parts)
        if (!rects[part].is_null()) {
          EXPECT_FALSE(Inside(point, rects[part]))
              << part << " " << rects[part] << " covers the figure at " << point;
        }
    }
}

// Two plain levels, then a princess: the track fills to its reward on the third win.
TEST(PromoGame, TheWinScreenLeavesTheHeroAndThePrincessInViewAndItsButtonsLeadOn) {
  TempDir levels, server;
  // Both plain levels are won with 10 against 1, leaving the third win to the princess level.
  std::ofstream(levels.path / "001.json") << OneEnemy(1);
  std::ofstream(levels.path / "002.json") << OneEnemy(1);
  std::ofstream(levels.path / "003.json")
      << R"({"gameplayType": "PRINCESS", "towerType": "HORIZONTAL", "defaultPlayerPower": 10,
        "towers": [ { "floors": [ [ { "prefab": "Princess", "position": 3, "power": 0,
                                      "operator": "ADD", "type": "PRINCESS" } ] ] } ] })";
  fs::copy(QUORRA_SOURCE_DIR "/tools/promo_server/sample", server.path,
           fs::copy_options::recursive);
  PromoServerProcess process(server.path);
  ASSERT_FALSE(process.base().empty());

  Player p({"--levels", levels.path.string(), "--promo-server", process.base()});
  ASSERT_TRUE(p.Tap("UiMainLobby", "btnPlay")["ok"].get<bool>());
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    p.Drop();
    Json s = p.Until([](const Json& s) { return ShownPackages(s).size() == 3; });
    ASSERT_TRUE(Has(s["screens"], "UiWin")) << s.dump();
    // Only the hero is expected on a plain win; the princess makes it two further down.
    ExpectWinScreenClear(p.game, 1);
    ASSERT_TRUE(p.Tap("UiWin", "btnX3Coin")["ok"].get<bool>());
    // Waiting for the next level's number keeps the following Drop from acting on the level just
    // finished.
    s = p.Until([&](const Json& s) {
      return s["gameState"] == "IN_GAME" && s["displayLevel"] == level + 1;
    });
    ASSERT_EQ(s["displayLevel"], level + 1) << s.dump();
  }

  // The princess's win: the track's reward offer is given up, then the hero, the princess
  // and the collect button all show, and collecting leads to the castle and back home.
  p.Drop();
  Json s = p.Until([](const Json& s) { return Has(s["screens"], "PopupRewardEndGame"); });
  ASSERT_TRUE(p.Tap("PopupRewardEndGame", "btnClose")["ok"].get<bool>()) << s.dump();
  // The layout is measured only once the popup is gone, all three games are shown and the collect
  // button is active. Any earlier, a part could still be missing and the overlap check would skip
  // it.
  s = p.Until([&](const Json& s) {
    return !Has(s["screens"], "PopupRewardEndGame") && ShownPackages(s).size() == 3 &&
           p.game.Cmd("widget", {{"screen", "UiWin"},
                                 {"name", "btnCollectGold"}})["widget"]["active"] == true;
  });
  ASSERT_TRUE(Has(s["screens"], "UiWin")) << s.dump();
  ExpectWinScreenClear(p.game, 2);
  ASSERT_TRUE(p.Tap("UiWin", "btnCollectGold")["ok"].get<bool>());
  s = p.Until([](const Json& s) { return Has(s["screens"], "UiCastle"); });
  ASSERT_TRUE(Has(s["screens"], "UiCastle")) << s.dump();
  // Pressed once the scene's cover has lifted, as a person would wait for it.
  s = p.Until([&](const Json&) { return p.Tap("UiCastle", "btnBack")["ok"].get<bool>(); });
  s = p.Until([](const Json& s) { return Has(s["screens"], "UiMainLobby"); });
  EXPECT_TRUE(Has(s["screens"], "UiMainLobby")) << s.dump();
}

TEST(PromoGame, EachLaunchSchedulesAReminderADayLaterOnTheOpenAppChannel) {
  // Both launches share this data folder, which is how the second one can find the first one's
  // notification.
  TempDir data;
  for (size_t launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    // Taken before the game starts, so start-up and the six seconds of stepping fall within the
    // tolerance below.
    const auto before = std::chrono::system_clock::now();
    Player p({}, data.path.string());
    Json n = p.game.Cmd("notifications");
    ASSERT_TRUE(n["ok"].get<bool>()) << n.dump();
    ASSERT_EQ(n["channels"].size(), 2u);
    EXPECT_EQ(n["channels"][0]["id"], "channel_lucky");
    EXPECT_EQ(n["channels"][1]["id"], "channel_open_app");
    // Each launch adds one entry and keeps the earlier ones: one after the first launch, two after
    // the second.
    ASSERT_EQ(n["notifications"].size(), launch) << n.dump();
    const Json& last = n["notifications"].back();
    EXPECT_EQ(last["channel"], "channel_open_app");
    EXPECT_EQ(last["status"], 1);
    EXPECT_FALSE(last["title"].get<std::string>().empty());
    const int64_t due = last["fireTime"].get<int64_t>();
    // Seconds since the epoch plus 86400, one day. The 60 s tolerance absorbs the time the launch
    // itself takes.
    const int64_t expected =
        std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count() +
        24 * 3600;
    EXPECT_NEAR(static_cast<double>(due), static_cast<double>(expected), 60.0);
  }
}
