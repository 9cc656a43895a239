#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DriverProcess.h"
#include "Player.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;
using play::Has;

namespace {

// A level of one tower with one floor and one enemy. The hero wins with 10 against 1 and loses
// with 10 against 100.
std::string OneEnemy(const char* kind, int heroPower, int enemyPower) {
  return std::string(R"({"gameplayType": ")") + kind +
         R"(", "towerType": "HORIZONTAL", "defaultPlayerPower": )" + std::to_string(heroPower) +
         R"(, "towers": [ { "floors": [ [ { "prefab": "Enemy_Sword", "position": 3, "power": )" +
         std::to_string(enemyPower) + R"(, "operator": "ADD", "type": "ENEMY" } ] ] } ] })";
}

// Seven levels of one drop each: the third has the princess, the seventh cannot be won.
struct LoopLevels : play::LevelFolder {
  LoopLevels() : LevelFolder("quorra-loop-levels") {
    for (int i : {1, 2, 4, 5, 6}) Write(i, OneEnemy("ENEMIES", 10, 1));
    Write(3, R"({"gameplayType": "PRINCESS", "towerType": "HORIZONTAL", "defaultPlayerPower": 10,
      "towers": [ { "floors": [ [ { "prefab": "Princess", "position": 3, "power": 0,
                                    "operator": "ADD", "type": "PRINCESS" } ] ] } ] })");
    Write(7, OneEnemy("ENEMIES", 10, 100));
  }
};

// The stored level record at a display level of the first kind's run.
std::string Record(int displayLevel) {
  // The number goes in three times, as display, current and maximum level, to keep the record
  // consistent with itself.
  const std::string n = std::to_string(displayLevel);
  return R"({"levelType":0,"displayLevel":)" + n +
         R"(,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":)" +
         n + R"(,"maxLevel":)" + n + "}}}";
}

struct Player : play::Player {
  explicit Player(const LoopLevels& levels, std::vector<std::string> extra = {},
                  std::string dataDir = "", int displayLevel = 0)
      : play::Player(Args(levels, std::move(extra)), std::move(dataDir)) {
    if (displayLevel > 0)
      game.Cmd("setPref", {{"key", "DataLevel"}, {"string", Record(displayLevel)}});
    Step(6.0);  // past the loading screen
  }
  static std::vector<std::string> Args(const LoopLevels& levels, std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--levels", levels.dir.string()});
    return extra;
  }
  // From the lobby or a loaded level: into the level, then the one drop, once the
  // transition's cover has cleared as a person would wait for it to.
  void PlayTheDrop() {
    Json s = Until([&](const Json& s) { return play::ReadyToDrop(game, s); });
    ASSERT_EQ(s["gameState"], "IN_GAME") << s.dump();
    Json a = play::Drop(game, 0);
    ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  }
};

}  // namespace

TEST(LoopGame, TheFirstTwoLevelsShowNoInLevelButtonsAndOnlyTheFreeMultiplier) {
  LoopLevels levels;
  Player p(levels);
  ASSERT_TRUE(Has(p.State()["screens"], "UiMainLobby"));
  p.MustTap("UiMainLobby", "btnPlay");
  int gold = 0;
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    Json s = p.Until([](const Json& s) { return s["gameState"] == "IN_GAME"; });
    EXPECT_EQ(s["displayLevel"], level);
    for (const char* button : {"btnRestart", "btnSkip", "btnHome", "btnX2"})
      EXPECT_EQ(p.Widget("UiIngame", button)["active"], false) << button;
    p.PlayTheDrop();
    s = p.Open("UiWin");
    ASSERT_TRUE(Has(s["screens"], "UiWin")) << s.dump();
    EXPECT_EQ(p.Widget("UiWin", "Free")["active"], true);
    EXPECT_EQ(p.Widget("UiWin", "Video")["active"], false);
    EXPECT_EQ(p.Widget("UiWin", "btnCollectGold")["active"], false);
    EXPECT_FALSE(p.Tap("UiWin", "btnCollectGold")["ok"].get<bool>());

    p.MustTap("UiWin", "btnX3Coin");
    s = p.State();
    // The difference from the last total isolates this win's pay. The checks accept 200, 300, 400
    // or 500, so the exact payout is left open.
    const int paid = s["gold"].get<int>() - gold;
    EXPECT_EQ(paid % 100, 0);
    EXPECT_GE(paid, 200);
    EXPECT_LE(paid, 500);
    gold = s["gold"].get<int>();
    s = p.Until(
        [&](const Json& s) { return s["displayLevel"] == level + 1 && s["gameState"] == "LOBBY"; });
    // After level 1 this is 3 + 1 + 1 = 5, the scene of level 2.
    EXPECT_EQ(s["scenes"], Json::array({1, 3 + level + 1}));  // the next level's scene
  }
  Json events = p.game.Cmd("events")["events"];
  EXPECT_EQ(events.dump().find("inter_end_game_lose"), std::string::npos);  // no interstitial
}

TEST(LoopGame, APrincessWinLeadsThroughTheCastleTransition) {
  LoopLevels levels;
  Player p(levels, {}, "", 3);
  p.MustTap("UiMainLobby", "btnPlay");
  p.PlayTheDrop();
  ASSERT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
  EXPECT_EQ(p.Widget("UiWin", "Video")["active"], true);
  p.Step(0.6);
  p.MustTap("UiWin", "btnCollectGold");
  p.Step(0.6);
  Json s = p.State();
  EXPECT_FALSE(Has(s["screens"], "UiWin"));
  EXPECT_EQ(s["scenes"], Json::array({1, 6}));  // under the transition's cover, still the level
  // The interstitial holds the game for its length; then the castle's transition runs.
  s = p.Until([](const Json& s) { return s["scenes"] == Json::array({1, 3}); }, 10.0);
  EXPECT_EQ(s["scenes"], Json::array({1, 3}));
  EXPECT_EQ(s["gameState"], "WAIT");
  EXPECT_EQ(s["displayLevel"], 4);
  EXPECT_EQ(s["gold"], 100);
  // The rescued girl waits there and can be placed in a room at once.
  ASSERT_TRUE(s["castle"].is_object()) << s.dump();
  ASSERT_EQ(s["castle"]["waitingGirls"].size(), 1u);
  p.Step(1.5);  // the cover lifts
  Json drag = p.game.Cmd("drag", {{"from", s["castle"]["waitingGirls"][0]},
                                  {"to", s["castle"]["towers"][0]["rooms"][0]["screen"]}});
  ASSERT_TRUE(drag["ok"].get<bool>()) << drag.dump();
  s = p.State();
  EXPECT_EQ(s["castle"]["girlQuantity"], 0);
  EXPECT_EQ(s["castle"]["towers"][0]["rooms"][0]["girls"][0], true);
  // Esc leaves the castle as its back button does; the lobby's play goes on to the next level.
  ASSERT_TRUE(p.game.Cmd("key", {{"key", "back"}})["ok"].get<bool>());
  s = p.Open("UiMainLobby", 5.0);
  ASSERT_TRUE(Has(s["screens"], "UiMainLobby")) << s.dump();
  p.Step(1.0);
  p.MustTap("UiMainLobby", "btnPlay");
  p.PlayTheDrop();
  EXPECT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
}

TEST(LoopGame, TheRatingPopupOpensOnceAtTheThreshold) {
  LoopLevels levels;
  Player p(levels, {}, "", 4);
  p.MustTap("UiMainLobby", "btnPlay");
  p.PlayTheDrop();
  ASSERT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
  Json s = p.Open("PopupRateGame", 1.0);
  ASSERT_TRUE(Has(s["screens"], "PopupRateGame"));
  EXPECT_EQ(p.game.Cmd("prefs")["prefs"]["showRate"], Json({{"int", 1}}));
  p.MustTap("PopupRateGame", "btnStar5");
  p.MustTap("PopupRateGame", "btnConfirm");
  s = p.Until([](const Json& s) { return !Has(s["screens"], "PopupRateGame"); }, 1.0);
  EXPECT_EQ(s["review"], Json({{"requests", 1}, {"launches", 1}, {"showing", false}}));
  EXPECT_FALSE(Has(s["screens"], "WaitingCanvas"));

  p.MustTap("UiWin", "btnCollectGold");
  p.PlayTheDrop();  // level 5
  ASSERT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
  // Waits as long as the first popup was given, so its absence now counts as proof.
  p.Step(1.0);
  EXPECT_FALSE(Has(p.State()["screens"], "PopupRateGame"));
}

TEST(LoopGame, TheLoseScreenTimesItsButtonsRetriesAndSkipsPastTheLastLevel) {
  LoopLevels levels;
  Player p(levels, {}, "", 7);
  p.MustTap("UiMainLobby", "btnPlay");
  p.PlayTheDrop();
  Json s = p.Open("UiLose");
  ASSERT_TRUE(Has(s["screens"], "UiLose")) << s.dump();
  EXPECT_EQ(p.Widget("UiLose", "txtLevel")["text"], "Level 7");
  // The screen is noticed up to 0.1 seconds late, so the checks bracket the three-second mark with
  // room to spare: hidden after 2.8, shown after 3.1, and pressable by 3.6.
  EXPECT_EQ(p.Widget("UiLose", "txtRetry")["alpha"], 0.0);
  p.Step(2.8);
  EXPECT_EQ(p.Widget("UiLose", "txtRetry")["alpha"], 0.0);
  p.Step(0.3);
  EXPECT_GE(p.Widget("UiLose", "txtRetry")["alpha"].get<double>(), 1.0);
  Json refused = p.Tap("UiLose", "btnRetry");
  EXPECT_EQ(refused["error"], "button 'btnRetry' is not interactable");
  p.Step(0.5);
  p.MustTap("UiLose", "btnRetry");
  p.Step(0.2);
  Json events = p.game.Cmd("events")["events"];
  EXPECT_NE(events.dump().find("inter_end_game_lose"), std::string::npos) << events.dump();

  // The same level again, lost again; the skip ring runs out after ten seconds.
  p.PlayTheDrop();
  s = p.Open("UiLose");
  EXPECT_EQ(s["displayLevel"], 7);
  EXPECT_EQ(s["buildIndex"], 10);
  p.Step(9.8);
  EXPECT_EQ(p.Widget("UiLose", "btnSkipLevel")["active"], true);
  // Together with the 9.8 before, 10.2 seconds have passed, just beyond the ring's ten.
  p.Step(0.4);
  EXPECT_EQ(p.Widget("UiLose", "btnSkipLevel")["active"], false);
  p.MustTap("UiLose", "btnHome");
  s = p.Until(
      [](const Json& s) {
        return s["scenes"] == Json::array({1, 2}) && Has(s["screens"], "UiMainLobby");
      },
      3.0);
  ASSERT_TRUE(Has(s["screens"], "UiMainLobby")) << s.dump();
  p.Step(0.5);  // the cover lifts

  // Skipping with the video goes past the authored levels into a random scene.
  p.MustTap("UiMainLobby", "btnPlay");
  p.PlayTheDrop();
  ASSERT_TRUE(Has(p.Open("UiLose")["screens"], "UiLose"));
  p.MustTap("UiLose", "btnSkipLevel");
  s = p.Until([](const Json& s) { return s["displayLevel"] == 8 && s["gameState"] == "LOBBY"; },
              40.0);
  EXPECT_EQ(s["displayLevel"], 8);
  ASSERT_EQ(s["scenes"].size(), 2u) << s.dump();
  const int scene = s["scenes"][1].get<int>();
  // Level 8 has no file here, so one of the seven level scenes, 4 to 10, is taken.
  EXPECT_GE(scene, 4);
  EXPECT_LE(scene, 10);
}

TEST(LoopGame, GoingOfflineFreezesTheGameAndComingBackResumesIt) {
  LoopLevels levels;
  Player p(levels);
  p.MustTap("UiMainLobby", "btnPlay");
  Json s = p.Until([](const Json& s) { return s["gameState"] == "IN_GAME"; });
  ASSERT_EQ(s["noInternet"], false);
  ASSERT_TRUE(p.game.Cmd("ads", {{"mode", "offline"}})["ok"].get<bool>());
  p.Step(10.0);  // the next check while online
  s = p.State();
  EXPECT_EQ(s["noInternet"], true);
  EXPECT_TRUE(Has(s["screens"], "PopupNoInternet"));
  EXPECT_EQ(s["timeScale"], 0.0);
  // With a time scale of 0, further steps must add nothing at all, so the comparison below is
  // exact.
  const double frozen = s["gameTime"].get<double>();
  p.Step(2.0);
  EXPECT_EQ(p.State()["gameTime"].get<double>(), frozen);

  p.game.Cmd("ads", {{"mode", "online"}});
  // Offline, the return must be noticed in just over a second, and the game resumes with no tap.
  p.Step(1.05);
  s = p.State();
  EXPECT_EQ(s["noInternet"], false);
  EXPECT_EQ(s["timeScale"], 1.0);
  EXPECT_GT(s["gameTime"].get<double>(), frozen);
}

TEST(LoopGame, StartingOfflineFreezesTheGameAtOnce) {
  LoopLevels levels;
  Player p(levels, {"--offline"});
  Json s = p.State();
  EXPECT_EQ(s["noInternet"], true);
  EXPECT_EQ(s["timeScale"], 0.0);
  // Player has already stepped six seconds by now, so under 0.1 means that the clock stopped at
  // the start.
  EXPECT_LT(s["gameTime"].get<double>(), 0.1);
}

TEST(LoopGame, SettingsSurviveARestart) {
  LoopLevels levels;
  Player first(levels);
  first.MustTap("UiMainLobby", "btnSetting");
  first.MustTap("UISetting", "btnMusic");
  first.MustTap("UISetting", "btnVibrate");
  EXPECT_EQ(first.Widget("UISetting", "txtMusic")["text"], "音乐关");
  first.Quit();  // its folder stays while `first` lives

  // Declared after `first`, so it is destroyed first, while the folder still exists.
  Player again(levels, {}, first.game.dataDir());
  again.MustTap("UiMainLobby", "btnSetting");
  EXPECT_EQ(again.Widget("UISetting", "txtMusic")["text"], "音乐关");
  EXPECT_EQ(again.Widget("UISetting", "txtSound")["text"], "特效开启");
  EXPECT_EQ(again.Widget("UISetting", "txtVibrate")["text"], "震动关");
  Json prefs = again.game.Cmd("prefs")["prefs"];
  EXPECT_EQ(prefs["MusicSetting"], Json({{"int", 0}}));
  EXPECT_EQ(prefs["VibrateSetting"], Json({{"int", 0}}));
}

TEST(LoopGame, ComingBackShowsAnAppOpenAdExceptRightAfterAVideo) {
  LoopLevels levels;
  Player p(levels, {}, "", 5);
  auto appOpenShown = [&p] {
    p.Step(0.2);
    const std::string events = p.game.Cmd("events")["events"].dump();
    p.Step(4.0);  // it closes by itself headless
    return events.find(R"("name":"ad_displayed","params":{"kind":"AppOpen")") != std::string::npos;
  };
  auto comeBack = [&p] {
    ASSERT_TRUE(p.game.Cmd("app", {{"pause", true}})["ok"].get<bool>());
    ASSERT_TRUE(p.game.Cmd("app", {{"pause", false}})["ok"].get<bool>());
  };
  comeBack();
  EXPECT_TRUE(appOpenShown());

  p.MustTap("UiMainLobby", "btnPlay");
  p.PlayTheDrop();
  ASSERT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
  p.MustTap("UiWin", "btnX3Coin");  // a rewarded video
  Json s = p.Until([](const Json& s) { return !s["adShowing"].is_null(); }, 1.0);
  ASSERT_EQ(s["adShowing"]["kind"], "Rewarded") << s.dump();
  p.game.Cmd("events");
  p.Until([](const Json& s) { return s["adShowing"].is_null(); }, 60.0);
  EXPECT_FALSE(appOpenShown());  // the video was the time away: coming back from it shows none
  comeBack();
  EXPECT_TRUE(appOpenShown());
}

// A full-screen video sends the game to the background: the multiplier wheel stands still
// under it, so the video pays what the button showed, even a frame before the wheel turns
// into the next sector. Game time waits for the ad; the next level follows.
TEST(LoopGame, TheVideoMultiplierPaysWhatTheButtonShowedAtASectorBoundary) {
  LoopLevels levels;
  Player p(levels, {}, "", 4);
  p.game.Cmd("setPref", {{"key", "showRate"}, {"int", 1}});  // no rating popup over the wheel
  p.MustTap("UiMainLobby", "btnPlay");
  p.PlayTheDrop();
  ASSERT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
  auto shown = [&p] { return p.Widget("UiWin", "txtCoinBonus")["text"].get<std::string>(); };
  auto frame = [&p] { return p.game.Cmd("step", {{"frames", 1}})["frame"].get<int64_t>(); };
  // Two sector changes give the frames a sector lasts; stop one frame before the next one.
  int64_t changes[2] = {0, 0};
  std::string last = shown();
  for (int found = 0, i = 0; found < 2 && i < 400; ++i) {
    const int64_t f = frame();
    const std::string now = shown();
    if (now != last) changes[found++] = f;
    last = now;
  }
  ASSERT_GT(changes[1], changes[0]);
  const int64_t period = changes[1] - changes[0];
  int64_t f = changes[1];
  while (f < changes[1] + period - 1) f = frame();
  const std::string label = shown();
  ASSERT_EQ(label.front(), '+');
  const int before = p.State()["gold"].get<int>();
  const double gameTime = p.State()["gameTime"].get<double>();

  p.MustTap("UiWin", "btnX3Coin");
  Json s = p.Until([](const Json& s) { return !s["adShowing"].is_null(); }, 1.0);
  ASSERT_EQ(s["adShowing"]["kind"], "Rewarded") << s.dump();
  p.Step(5.0);
  EXPECT_NEAR(p.State()["gameTime"].get<double>(), gameTime, 1e-9);  // the game waits
  s = p.Until([](const Json& s) { return s["adShowing"].is_null(); }, 30.0);
  EXPECT_EQ(s["gold"].get<int>() - before, std::stoi(label.substr(1)));

  s = p.Until([](const Json& s) { return s["displayLevel"] == 5 && s["result"] == "NotDecided"; });
  EXPECT_EQ(s["result"], "NotDecided") << s.dump();
  p.PlayTheDrop();  // and the next level plays
  EXPECT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
}

// From the third level a banner lies along the bottom: the in-level buttons are laid out
// above it, a person can press them, and skipping by video leads into the next level.
TEST(LoopGame, WithTheBannerUpTheInLevelButtonsSitAboveItAndWork) {
  LoopLevels levels;
  Player p(levels, {}, "", 3);
  p.MustTap("UiMainLobby", "btnPlay");
  Json s = p.Until([](const Json& s) { return s["gameState"] == "IN_GAME"; });
  p.Step(1.0);
  Json views = p.game.Cmd("ads")["ads"]["views"];
  ASSERT_FALSE(views.empty());
  EXPECT_EQ(views[0]["kind"], "Banner");
  EXPECT_EQ(views[0]["shown"], true);
  EXPECT_EQ(views[0]["loaded"], true);
  const double bannerTop = 1920 - 170;
  for (const char* button : {"btnRestart", "btnSkip", "btnHome", "btnX2"}) {
    Json w = p.Widget("UiIngame", button);
    EXPECT_EQ(w["active"], true) << button;
    EXPECT_LE(w["rect"][3].get<double>(), bannerTop) << button << " " << w.dump();
  }
  // A press on the banner is the banner's, not the game's.
  Json press = p.game.Cmd("pointer", {{"action", "down"}, {"x", 540}, {"y", 1850}});
  EXPECT_EQ(press["covered"], "the banner ad") << press.dump();
  p.game.Cmd("pointer", {{"action", "up"}, {"x", 540}, {"y", 1850}});
  p.MustTap("UiIngame", "btnSkip");
  s = p.Until([](const Json& s) { return s["displayLevel"] == 4 && s["gameState"] == "IN_GAME"; },
              30.0);
  EXPECT_EQ(s["displayLevel"], 4) << s.dump();
  p.PlayTheDrop();
  EXPECT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
}

// Esc (a gamepad's B) goes back where a back exists and does nothing under an ad, in the
// transition or in the level itself; the game plays on afterwards.
TEST(LoopGame, TheBackKeyGoesBackFromSettingsAndNowhereElse) {
  LoopLevels levels;
  Player p(levels, {}, "", 4);
  p.game.Cmd("setPref", {{"key", "showRate"}, {"int", 1}});
  auto back = [&p] {
    Json a = p.game.Cmd("key", {{"key", "back"}});
    EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    p.Step(0.1);
    return p.State();
  };
  Json s = back();  // the lobby has no back
  EXPECT_EQ(s["screens"], Json::array({"UiMainLobby"}));
  for (const char* button : {"btnSetting", "btnLuckySpin"}) {
    SCOPED_TRACE(button);
    p.MustTap("UiMainLobby", button);
    EXPECT_FALSE(Has(p.State()["screens"], "UiMainLobby"));
    s = back();
    EXPECT_EQ(s["screens"], Json::array({"UiMainLobby"}));
  }

  p.MustTap("UiMainLobby", "btnPlay");
  s = back();  // under the transition's cover
  EXPECT_FALSE(Has(s["screens"], "UiMainLobby"));
  p.Until([](const Json& s) { return s["gameState"] == "IN_GAME"; });
  p.Step(1.0);  // the cover clears
  s = back();
  EXPECT_EQ(s["screens"], Json::array({"UiIngame"}));
  EXPECT_EQ(s["timeScale"], 1.0);
  p.MustTap("UiIngame", "btnSetting");
  s = p.State();
  EXPECT_TRUE(Has(s["screens"], "UISetting"));
  EXPECT_EQ(s["timeScale"], 0.0);
  s = back();
  EXPECT_FALSE(Has(s["screens"], "UISetting"));
  EXPECT_FALSE(Has(s["screens"], "UiMainLobby"));
  EXPECT_EQ(s["timeScale"], 1.0);

  p.MustTap("UiIngame", "btnX2");  // a video: the key belongs to the ad
  s = p.Until([](const Json& s) { return !s["adShowing"].is_null(); }, 1.0);
  ASSERT_FALSE(s["adShowing"].is_null());
  s = back();
  EXPECT_FALSE(s["adShowing"].is_null());
  EXPECT_EQ(s["screens"], Json::array({"UiIngame"}));
  p.Until([](const Json& s) { return s["adShowing"].is_null(); }, 30.0);
  p.PlayTheDrop();
  EXPECT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
}
