#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DriverProcess.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;

namespace {

std::string OneEnemy(const char* kind, int heroPower, int enemyPower) {
  return std::string(R"({"gameplayType": ")") + kind +
         R"(", "towerType": "HORIZONTAL", "defaultPlayerPower": )" + std::to_string(heroPower) +
         R"(, "towers": [ { "floors": [ [ { "prefab": "Enemy_Sword", "position": 3, "power": )" +
         std::to_string(enemyPower) + R"(, "operator": "ADD", "type": "ENEMY" } ] ] } ] })";
}

// Seven levels of one drop each: the third has the princess, the seventh cannot be won.
struct LoopLevels {
  fs::path dir;
  LoopLevels() {
    dir = fs::temp_directory_path() / ("quorra-loop-levels-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (int i : {1, 2, 4, 5, 6}) Write(i, OneEnemy("ENEMIES", 10, 1));
    Write(3, R"({"gameplayType": "PRINCESS", "towerType": "HORIZONTAL", "defaultPlayerPower": 10,
      "towers": [ { "floors": [ [ { "prefab": "Princess", "position": 3, "power": 0,
                                    "operator": "ADD", "type": "PRINCESS" } ] ] } ] })");
    Write(7, OneEnemy("ENEMIES", 10, 100));
  }
  ~LoopLevels() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(int n, const std::string& text) const {
    std::ofstream(dir / ("00" + std::to_string(n) + ".json")) << text;
  }
};

// The stored level record at a display level of the first kind's run.
std::string Record(int displayLevel) {
  const std::string n = std::to_string(displayLevel);
  return R"({"levelType":0,"displayLevel":)" + n +
         R"(,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":)" +
         n + R"(,"maxLevel":)" + n + "}}}";
}

bool Has(const Json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), Json(name)) != list.end();
}

struct Player {
  DriverProcess game;
  explicit Player(const LoopLevels& levels, std::vector<std::string> extra = {},
                  std::string dataDir = "", int displayLevel = 0)
      : game(Args(levels, std::move(extra)), std::move(dataDir)) {
    if (displayLevel > 0)
      game.Cmd("setPref", {{"key", "DataLevel"}, {"string", Record(displayLevel)}});
    game.Cmd("step", {{"seconds", 6.0}});  // past the loading screen
  }
  static std::vector<std::string> Args(const LoopLevels& levels, std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--levels", levels.dir.string()});
    return extra;
  }
  ~Player() { Quit(); }
  void Quit() {
    if (ended) return;
    ended = true;
    game.Cmd("quit");
    game.Wait();
  }
  bool ended = false;

  Json State() { return game.Cmd("state"); }
  Json Step(double seconds) { return game.Cmd("step", {{"seconds", seconds}}); }
  template <class Pred>
  Json Until(Pred done, double seconds = 10.0) {
    Json s = State();
    for (double t = 0; t < seconds && !done(s); t += 0.1) {
      Step(0.1);
      s = State();
    }
    return s;
  }
  Json Open(const std::string& screen, double seconds = 10.0) {
    return Until([&](const Json& s) { return Has(s["screens"], screen); }, seconds);
  }
  Json Tap(const std::string& screen, const std::string& button) {
    return game.Cmd("tap", {{"screen", screen}, {"button", button}});
  }
  void MustTap(const std::string& screen, const std::string& button) {
    Json a = Tap(screen, button);
    ASSERT_TRUE(a["ok"].get<bool>()) << screen << "." << button << ": " << a.dump();
  }
  Json Widget(const std::string& screen, const std::string& name) {
    Json a = game.Cmd("widget", {{"screen", screen}, {"name", name}});
    EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    return a["widget"];
  }
  // From the lobby or a loaded level: into the level, then the one drop, once the
  // transition's cover has cleared as a person would wait for it to.
  void PlayTheDrop() {
    Json s = Until([&](const Json& s) {
      if (Has(s["screens"], "UiPickingWeapon")) Tap("UiPickingWeapon", "btnNoThanks");
      return s["hero"].is_object() && s["hero"]["controllable"] == true &&
             s["gameState"] == "IN_GAME";
    });
    ASSERT_EQ(s["gameState"], "IN_GAME") << s.dump();
    Json a = game.Cmd("drop", {{"floor", 0}});
    for (int i = 0; i < 20 && !a["ok"].get<bool>(); ++i) {
      Step(0.1);
      a = game.Cmd("drop", {{"floor", 0}});
    }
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
    const int paid = s["gold"].get<int>() - gold;
    EXPECT_EQ(paid % 100, 0);
    EXPECT_GE(paid, 200);
    EXPECT_LE(paid, 500);
    gold = s["gold"].get<int>();
    s = p.Until(
        [&](const Json& s) { return s["displayLevel"] == level + 1 && s["gameState"] == "LOBBY"; });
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
  s = p.Until([](const Json& s) { return s["scenes"] == Json::array({1, 3}); }, 2.0);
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
  const double frozen = s["gameTime"].get<double>();
  p.Step(2.0);
  EXPECT_EQ(p.State()["gameTime"].get<double>(), frozen);

  p.game.Cmd("ads", {{"mode", "online"}});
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
  p.Until([](const Json& s) { return s["adShowing"].is_null(); }, 60.0);
  p.game.Cmd("events");
  comeBack();
  EXPECT_FALSE(appOpenShown());
  comeBack();
  EXPECT_TRUE(appOpenShown());
}
