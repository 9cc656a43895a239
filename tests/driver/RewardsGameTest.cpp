/*
 * Plays the lucky wheel, the reward track of the win screen and the chest keys in whole games,
 * mostly through the state the game reports. Each test writes its level folder first, then starts
 * a Player, which can store settings before the lobby opens so that a test begins near the case it
 * needs. Waiting goes by stepped game time, while long countdowns are crossed by advancing the
 * clock. The Player's helpers build on one another: WinALevel enters, drops and waits for the win
 * screen, and FinishSpin needs a spin already asked for.
 */
#include <algorithm>
#include <cmath>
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

// Six levels of one drop each, and a seventh whose key opens the floor of its only enemy.
struct RewardLevels : play::LevelFolder {
  RewardLevels() : LevelFolder("quorra-reward-levels") {
    // Writes 001.json to 006.json. The hero's 10 beats the enemy's 1, so a single drop on floor 0
    // wins any of them.
    for (int i = 1; i <= 6; ++i)
      Write(i, R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10,
        "towers": [ { "floors": [ [ { "prefab": "Enemy_Sword", "position": 3, "power": 1,
                                      "operator": "ADD", "type": "ENEMY" } ] ] } ] })");
  }
};

// "29M 05S" → 1745.
int ClockSeconds(const Json& text) {
  // Returns -1 for a null clock or a text of another shape, which falls below the lower bound a
  // test checks and so fails there.
  int m = -1, s = -1;
  if (!text.is_string() || std::sscanf(text.get<std::string>().c_str(), "%dM %dS", &m, &s) != 2)
    return -1;
  return m * 60 + s;
}

// A patient player: Until and Open wait up to 20 s of game time.
struct Player : play::Player {
  // `prefs` are stored before the lobby first opens.
  Player(const RewardLevels& levels, std::string dataDir = "", Json prefs = Json::array())
      : play::Player({"--levels", levels.dir.string(), "--seed", "7"}, std::move(dataDir), 20.0) {
    // Each entry is a whole command, not just a key and value, so a test can also set the ad mode
    // here. They go out before the first step, while the game is still loading.
    for (const Json& p : prefs) game.Send(p);
    Step(6.0);  // past the loading screen
  }
  Json Wheel() { return State()["wheel"]; }
  Json Rewards() { return State()["rewards"]; }
  int Gold() { return State()["gold"].get<int>(); }
  // The analytics service records on its own thread; a frame later its events are in.
  std::vector<std::string> EventNames() {
    // The short step supplies the frame the events need before they can be read.
    Step(0.05);
    std::vector<std::string> names;
    const Json answer = game.Cmd("events");
    for (const Json& e : answer["events"]) names.push_back(e["name"]);
    return names;
  }
  // A rewarded video plays to its end and closes by itself.
  Json WatchVideo() {
    // Waits in two stages, for the ad to appear and then for it to go. Waiting only for its
    // absence would succeed at once, before the ad had opened.
    Json s = Until([](const Json& s) { return s["adShowing"].is_object(); }, 3.0);
    EXPECT_TRUE(s["adShowing"].is_object()) << s.dump();
    return Until([](const Json& s) { return s["adShowing"].is_null(); }, 20.0);
  }
  // Moves the game's clock by whole minutes without stepping the frames in between, which makes a
  // 30 minute countdown testable.
  void Clock(double seconds) { game.Cmd("clock", {{"advance", seconds}}); }
  void SetInt(const std::string& key, int value) {
    game.Cmd("setPref", {{"key", key}, {"int", value}});
  }

  void OpenWheel() {
    // Open waits for the lobby, so this also works while the game is still on its way back there.
    ASSERT_TRUE(Has(Open("UiMainLobby")["screens"], "UiMainLobby"));
    MustTap("UiMainLobby", "btnLuckySpin");
    Step(0.1);
    ASSERT_TRUE(State()["wheel"].is_object());
  }
  // An item won on the wheel opens its reward popup first; a person claims it, then leaves.
  void ClaimWheelPrize() {
    // Coin prizes open no popup, and a test may have claimed the prize already; either way there
    // is nothing to do.
    if (!Has(State()["screens"], "PopupRewardEndGame")) return;
    // When the claim button refuses the tap, closing the popup is the way out, and that one must
    // work.
    if (!Tap("PopupRewardEndGame", "btnClaim")["ok"].get<bool>())
      MustTap("PopupRewardEndGame", "btnClose");
    Until([](const Json& s) { return !Has(s["screens"], "PopupRewardEndGame"); }, 3.0);
  }
  void BackToLobby() {
    // The popup has to go first, because the wheel's back button is needed next.
    ClaimWheelPrize();
    Json a = Tap("LuckyWheel", "btnBack");
    ASSERT_TRUE(a["ok"].get<bool>()) << a.dump() << State().dump();
    Step(0.1);
    ASSERT_TRUE(Has(State()["screens"], "UiMainLobby"));
  }
  // Waits for the turn to end; the wheel must then stand at 45° × its slot.
  Json FinishSpin() {
    // A video's reward comes in the frame after the ad closes.
    Json started = Until([](const Json& s) { return s["wheel"]["rotating"].get<bool>(); }, 0.5);
    // Seeing the turn begin matters: a wheel that never moved would otherwise pass for one that
    // had finished.
    EXPECT_TRUE(started["wheel"]["rotating"].get<bool>()) << started.dump();
    Json s = Until([](const Json& s) { return !s["wheel"]["rotating"].get<bool>(); }, 5.0);
    const Json w = s["wheel"];
    EXPECT_FALSE(w["rotating"].get<bool>());
    // Eight slots of 45° make the full circle, so slot 3 must stand at 135°, within a thousandth
    // of a degree.
    EXPECT_NEAR(w["angle"].get<double>(), 45.0 * w["slot"].get<int>(), 1e-3) << w.dump();
    return w;
  }
  // From the lobby (or the next level, loaded after a win) until the hero can be dragged.
  void EnterLevel() {
    // Settles on one of two starting points, the lobby or a level already running, because only
    // the lobby needs the play button.
    Json s = Until([](const Json& s) {
      return Has(s["screens"], "UiMainLobby") || s["gameState"] == "LOBBY" ||
             s["gameState"] == "IN_GAME";
    });
    if (Has(s["screens"], "UiMainLobby")) MustTap("UiMainLobby", "btnPlay");
    s = Until([&](const Json& s) { return play::ReadyToDrop(game, s); });
    ASSERT_EQ(s["gameState"], "IN_GAME") << s.dump();
  }
  void Drop(int floor) {
    // A second drop in the same level may come while the hero is still busy, so control is awaited
    // first.
    Until(play::Controllable, 10.0);
    Json a = play::Drop(game, floor);
    ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  }
  // The one drop of a level, then the win screen.
  void WinALevel() {
    EnterLevel();
    Drop(0);
    ASSERT_TRUE(Has(Open("UiWin")["screens"], "UiWin"));
  }
  // Collects on the win screen (free in the first two levels) and waits for the lobby of the
  // next level to be reachable again.
  void Collect() {
    // Gives the win screen 0.6 s before its buttons are tried.
    Step(0.6);
    Json a = Tap("UiWin", "btnCollectGold");
    // The collect button is tried first; if it refuses, the multiplier button has to take the tap.
    if (!a["ok"].get<bool>()) MustTap("UiWin", "btnX3Coin");
  }
};

}  // namespace

TEST(RewardsGame, FreeSpinCountsDownThirtyMinutesAcrossReopeningAndRestart) {
  RewardLevels levels;
  Player p(levels);
  {
    p.OpenWheel();
    // A fresh game has its free spin ready and shows no clock; the two go together throughout this
    // test.
    Json w = p.Wheel();
    EXPECT_TRUE(w["freeSpin"].get<bool>());
    EXPECT_TRUE(w["clock"].is_null());

    p.MustTap("LuckyWheel", "btnFreeSpin");
    // The spin is spent at the tap, before the wheel has stopped.
    EXPECT_FALSE(p.Wheel()["freeSpin"].get<bool>());
    w = p.FinishSpin();
    EXPECT_EQ(w["clock"], "30M 00S");
    EXPECT_FALSE(w["freeSpin"].get<bool>());
    p.Step(2.0);
    // Two stepped seconds take 30M 00S down to 29M 58S, so the clock runs with game time.
    EXPECT_EQ(p.Wheel()["clock"], "29M 58S");
    EXPECT_FALSE(p.Tap("LuckyWheel", "btnFreeSpin")["ok"].get<bool>());

    // Ten minutes later the reopened wheel shows about twenty left.
    p.BackToLobby();
    p.Clock(600);
    p.OpenWheel();
    // 1800 s less the 600 s advanced leaves 1200. The lower bound of 1195 allows for the seconds
    // stepped while leaving and reopening the wheel.
    const int left = ClockSeconds(p.Wheel()["clock"]);
    EXPECT_GE(left, 1195);
    EXPECT_LE(left, 1200);

    // The button stays disabled until the countdown reaches zero.
    p.BackToLobby();
    // Stops up to 3 s short of zero, so the reopened wheel must still refuse. The 3.5 s stepped
    // next cross zero with the wheel open, which tests that the button frees itself without
    // reopening.
    p.Clock(left - 3);
    p.OpenWheel();
    EXPECT_FALSE(p.Wheel()["freeSpin"].get<bool>());
    p.Step(3.5);
    w = p.Wheel();
    EXPECT_TRUE(w["freeSpin"].get<bool>());
    EXPECT_TRUE(w["clock"].is_null());

    // Spend it again, then leave the game.
    p.MustTap("LuckyWheel", "btnFreeSpin");
    p.FinishSpin();
    p.Quit();  // its folder stays while `p` lives
  }
  // `p` has quit but is still in scope, so the second game starts from the same stored data and
  // must find the spin spent.
  Player again(levels, p.game.dataDir());
  again.OpenWheel();
  EXPECT_FALSE(again.Wheel()["freeSpin"].get<bool>());
  again.BackToLobby();
  // 1800 s is the whole 30 minutes, enough however much of the countdown was left.
  again.Clock(1800);
  again.OpenWheel();
  EXPECT_TRUE(again.Wheel()["freeSpin"].get<bool>());
  again.MustTap("LuckyWheel", "btnFreeSpin");
  again.FinishSpin();
}

TEST(RewardsGame, AStoredFreeSpinTimeThatCannotBeReadFreesTheSpinAndOneInTheFutureWaitsAtMost30M) {
  RewardLevels levels;
  {
    // FreeSpin is stored as 0, meaning spent, so the spin can be free only because the stored time
    // was rejected. The log must also say so.
    Player p(levels, "",
             Json::array({Json{{"cmd", "setPref"}, {"key", "FreeSpin"}, {"int", 0}},
                          Json{{"cmd", "setPref"},
                               {"key", "TimeSpinFreeWheel"},
                               {"string", "02/01/2027 1:37:13 PM"}}}));
    p.OpenWheel();
    EXPECT_TRUE(p.Wheel()["freeSpin"].get<bool>());
    bool warned = false;
    const Json log = p.game.Cmd("log")["log"];
    for (const Json& l : log)
      warned = warned || l["text"].get<std::string>().find("free-spin time") != std::string::npos;
    EXPECT_TRUE(warned) << log.dump();
  }
  Player p(levels, "",
           Json::array({Json{{"cmd", "setPref"}, {"key", "FreeSpin"}, {"int", 0}},
                        Json{{"cmd", "setPref"},
                             {"key", "TimeSpinFreeWheel"},
                             {"string", "2099-01-01 00:00:00"}}}));
  p.OpenWheel();
  // A time decades ahead is cut to a full countdown of 30 minutes rather than waited for.
  EXPECT_EQ(p.Wheel()["clock"], "30M 00S");
}

TEST(RewardsGame, EverySpinStopsOnItsSlotAndAnItemWonTwicePaysItsReplacementCoins) {
  RewardLevels levels;
  Player p(levels);
  p.OpenWheel();
  const Json slots = p.Wheel()["slots"];
  ASSERT_EQ(slots.size(), 8u);
  int skinSlot = -1;
  for (int i = 0; i < 8; ++i)
    if (slots[i]["type"] == "SKIN") skinSlot = i;
  // Without this check a missing skin would leave -1 to be used as an index below.
  ASSERT_GE(skinSlot, 0);
  const int skinId = slots[skinSlot]["id"];
  // Before the skin is owned its slot shows neither an amount nor a coin icon; after the first win
  // it must show both.
  EXPECT_TRUE(slots[skinSlot]["shownAmount"].is_null());
  EXPECT_FALSE(slots[skinSlot]["coinIcon"].get<bool>());

  int skinWins = 0;
  // Runs until the skin has come up twice. The limit of 80 spins ends the test with a failure at
  // the last check instead of looping without end.
  for (int spin = 0; spin < 80 && skinWins < 2; ++spin) {
    // Read before the spin, so any difference afterwards is this spin's prize.
    const int gold = p.Gold();
    p.MustTap("LuckyWheel", "btnFreeSpin");
    const Json w = p.FinishSpin();
    const int slot = w["slot"];
    // The increment runs only when the wheel stops on the skin. The first such stop makes
    // `skinWins` 1 and takes this branch; the second makes it 2 and falls to the next one, where
    // coins are due.
    if (slot == skinSlot && ++skinWins == 1) {
      // First time: the popup shows the skin, which is owned and worn at once.
      const Json s = p.State();
      EXPECT_EQ(s["rewards"]["popup"], "LUCKY_WHEEL");
      EXPECT_EQ(p.game.Cmd("prefs")["prefs"]["DataEquipSkinSkin"]["int"], skinId);
      EXPECT_EQ(s["gold"], gold);
      p.MustTap("PopupRewardEndGame", "btnClaim");
      p.Step(0.1);
      const Json shown = p.Wheel()["slots"][skinSlot];
      EXPECT_TRUE(shown["coinIcon"].get<bool>());
      EXPECT_TRUE(shown["shownAmount"].is_number());
    } else if (slot == skinSlot) {
      // An owned skin opens no popup: the coins shown on the slot are paid directly.
      EXPECT_TRUE(p.Rewards()["popup"].is_null());
      EXPECT_EQ(p.Gold(), gold + p.Wheel()["slots"][skinSlot]["shownAmount"].get<int>());
    } else if (p.Rewards()["popup"] == Json("LUCKY_WHEEL")) {
      p.MustTap("PopupRewardEndGame", "btnClaim");
      p.Step(0.1);
    }
    // The free spin was just used, so 30 minutes must pass before the reopened wheel offers it
    // again.
    p.Clock(1800);
    p.BackToLobby();
    p.OpenWheel();
  }
  EXPECT_EQ(skinWins, 2);
}

TEST(RewardsGame, VideoSpinsExplainNoFillAndOfflineAndTurnTheWheelWithFill) {
  RewardLevels levels;
  // No ad ever loads until the network fills again.
  Player p(levels, "", Json::array({Json{{"cmd", "ads"}, {"mode", "nofill"}}}));
  p.OpenWheel();
  p.EventNames();
  p.MustTap("LuckyWheel", "btnVideoSpin");
  EXPECT_TRUE(Has(p.State()["screens"], "WaitingCanvas"));
  // Together the two steps bracket the two-second wait for a video: still waiting at 1.9 s, given
  // up by 2.1 s.
  p.Step(1.9);
  EXPECT_FALSE(Has(p.State()["screens"], "PopupDialogCanvas"));
  p.Step(0.2);
  Json s = p.State();
  EXPECT_TRUE(Has(s["screens"], "PopupDialogCanvas"));
  EXPECT_FALSE(Has(s["screens"], "WaitingCanvas"));
  EXPECT_FALSE(s["wheel"]["rotating"].get<bool>());
  EXPECT_EQ(p.Widget("PopupDialogCanvas", "Text")["text"], "No Video!");
  std::vector<std::string> names = p.EventNames();
  EXPECT_TRUE(std::count(names.begin(), names.end(), "Monetize_no_reward"));
  EXPECT_TRUE(std::count(names.begin(), names.end(), "Monetize_no_reward_no_interstitial"));
  p.MustTap("PopupDialogCanvas", "btnClose");

  p.game.Cmd("ads", {{"mode", "offline"}});
  p.MustTap("LuckyWheel", "btnVideoSpin");
  // No step comes between the tap and this state: offline, the dialog appears at once without the
  // waiting screen.
  s = p.State();
  EXPECT_TRUE(Has(s["screens"], "PopupDialogCanvas"));
  EXPECT_FALSE(Has(s["screens"], "WaitingCanvas"));
  EXPECT_FALSE(s["wheel"]["rotating"].get<bool>());
  EXPECT_EQ(p.Widget("PopupDialogCanvas", "Text")["text"], "No Internet!");
  names = p.EventNames();
  EXPECT_TRUE(std::count(names.begin(), names.end(), "Monetize_reward_no_internet"));
  EXPECT_TRUE(std::count(names.begin(), names.end(), "Monetize_interstitial_no_internet"));
  p.MustTap("PopupDialogCanvas", "btnClose");

  p.game.Cmd("ads", {{"mode", "online"}});
  p.game.Cmd("ads", {{"mode", "fill"}});
  p.Step(30.0);  // the network loads again after its back-off
  p.MustTap("LuckyWheel", "btnVideoSpin");
  s = p.WatchVideo();
  ASSERT_TRUE(s["adShowing"].is_null());
  p.FinishSpin();
  p.BackToLobby();
}

TEST(RewardsGame, TheTrackFillsOverThreeWinsThenOffersTheRewardAndGivingUpMovesOn) {
  RewardLevels levels;
  Player p(levels);
  // Percentages are cut, not rounded: two wins of three are 66.67 and show as 66%.
  const char* expected[] = {"33%", "66%", "100%"};
  for (int win = 0; win < 3; ++win) {
    p.WinALevel();
    // Just over a second, enough for the track's text to reach its value and, on the third win,
    // for the popup to open.
    p.Step(1.05);
    EXPECT_EQ(p.Widget("UiWin", "txtProcessReward")["text"], expected[win]) << win;
    if (win < 2) {
      EXPECT_TRUE(p.Rewards()["popup"].is_null());
      EXPECT_EQ(p.Rewards()["count"], win + 1);
      p.Collect();
    }
  }
  // The third win: the count starts over and the popup follows a second after the screen.
  Json r = p.Rewards();
  EXPECT_EQ(r["count"], 0);
  EXPECT_EQ(r["popup"], "END_GAME");
  EXPECT_TRUE(p.Widget("PopupRewardEndGame", "btnVideo")["active"].get<bool>());
  p.MustTap("PopupRewardEndGame", "btnClose");
  p.Step(0.1);
  r = p.Rewards();
  // Giving the reward up still moves the track on to the next one.
  EXPECT_EQ(r["index"], 1);
  EXPECT_TRUE(r["popup"].is_null());
  p.Collect();
  // The second reward needs four wins.
  p.WinALevel();
  p.Step(1.05);
  // One win of four is 25%, which shows that the goal itself has changed and not only the count.
  EXPECT_EQ(p.Widget("UiWin", "txtProcessReward")["text"], "25%");
}

TEST(RewardsGame, WithTheRemoteSettingOffGivingUpKeepsTheSameReward) {
  RewardLevels levels;
  fs::path dataDir =
      fs::temp_directory_path() / ("quorra-reward-remote-" + std::to_string(::getpid()));
  fs::create_directories(dataDir);
  // Written before the game starts, so the setting is in place when it loads its data folder.
  std::ofstream(dataDir / "remote_config.json")
      << R"({"next_reward_end_game_user_lose_it": false})";
  // With two wins stored, the next win is the third and fills the track at once.
  Player p(levels, dataDir.string(),
           Json::array({Json{{"cmd", "setPref"}, {"key", "ProcessReceiveEndGame"}, {"int", 2}}}));
  p.WinALevel();
  p.Step(1.05);
  ASSERT_EQ(p.Rewards()["popup"], "END_GAME");
  p.MustTap("PopupRewardEndGame", "btnClose");
  p.Step(0.1);
  // The index stays at 0, in contrast to the default case, where giving up moves it to 1.
  EXPECT_EQ(p.Rewards()["index"], 0);
  p.Collect();
  p.WinALevel();
  p.Step(1.05);
  // 33% rather than 25% confirms it: the same reward still needs three wins.
  EXPECT_EQ(p.Widget("UiWin", "txtProcessReward")["text"], "33%");
  fs::remove_all(dataDir);
}

TEST(RewardsGame, AnOwnedTrackRewardShowsItsCoinsAndTheVideoPaysThem) {
  RewardLevels levels;
  // Marks skin 2, the track's first reward, as already owned and leaves the track one win short of
  // full.
  Player p(levels, "",
           Json::array({Json{{"cmd", "setPref"}, {"key", "DataTypeSkinSkin2"}, {"int", 1}},
                        Json{{"cmd", "setPref"}, {"key", "ProcessReceiveEndGame"}, {"int", 2}}}));
  p.WinALevel();
  Json coins = p.Widget("UiWin", "txtCoinReward");
  EXPECT_TRUE(coins["active"].get<bool>());
  EXPECT_EQ(coins["text"], "+250");
  p.Step(1.05);
  ASSERT_EQ(p.Rewards()["popup"], "END_GAME");
  EXPECT_EQ(p.Widget("PopupRewardEndGame", "txtCoinReplace")["text"], "+250");
  // Read after the win and before the video, so the 250 checked below are the video's alone.
  const int gold = p.Gold();
  p.MustTap("PopupRewardEndGame", "btnVideo");
  Json s = p.WatchVideo();
  // Watching pays the coins, closes the popup and moves the track on, all in the state returned
  // once the ad is gone.
  EXPECT_EQ(s["gold"], gold + 250);
  EXPECT_TRUE(s["rewards"]["popup"].is_null());
  EXPECT_EQ(s["rewards"]["index"], 1);
}

TEST(RewardsGame, ChestKeysPayCoinsThenAVideoGivesThreeMoreAndThePrize) {
  RewardLevels levels;
  Player p(levels, "", Json::array({Json{{"cmd", "setPref"}, {"key", "KEY"}, {"int", 3}}}));
  // Three stored keys bring up the chests in place of the lobby.
  Json s = p.Open("PopupChestKey");
  ASSERT_TRUE(s["rewards"]["chest"].is_object()) << s.dump();
  EXPECT_FALSE(Has(s["screens"], "UiMainLobby"));
  // The video is offered only when the keys have run out, so it is inactive here and active again
  // after the third chest.
  EXPECT_FALSE(p.Widget("PopupChestKey", "btnVideo")["active"].get<bool>());

  int gold = p.Gold();
  for (int i = 0; i < 3; ++i) {
    p.MustTap("PopupChestKey", "Chest_" + std::to_string(i) + "/btnChest");
    const Json chest = p.Rewards()["chest"]["chests"][i];
    EXPECT_TRUE(chest["opened"].get<bool>());
    // No chest holds the prize before a video has been watched; these three pay 100 to 249 coins
    // each.
    EXPECT_FALSE(chest["prize"].get<bool>());
    const int coins = chest["coins"];
    EXPECT_GE(coins, 100);
    EXPECT_LE(coins, 249);
    EXPECT_EQ(p.Gold(), gold + coins);
    // Carries the total forward, so each chest is checked against the gold before it alone.
    gold += coins;
  }
  EXPECT_EQ(p.State()["keys"], 0);
  // Out of keys a chest stays shut.
  p.MustTap("PopupChestKey", "Chest_3/btnChest");
  EXPECT_FALSE(p.Rewards()["chest"]["chests"][3]["opened"].get<bool>());
  EXPECT_EQ(p.Widget("PopupDialogCanvas", "Text")["text"], "Not Enough Key");
  p.MustTap("PopupDialogCanvas", "btnClose");
  EXPECT_TRUE(p.Widget("PopupChestKey", "btnVideo")["active"].get<bool>());

  p.MustTap("PopupChestKey", "btnVideo");
  s = p.WatchVideo();
  EXPECT_EQ(s["keys"], 3);
  EXPECT_EQ(s["rewards"]["chest"]["videos"], 1);
  // The first chest after the video holds the prize (the track's first reward, skin 2).
  p.MustTap("PopupChestKey", "Chest_3/btnChest");
  Json r = p.Rewards();
  EXPECT_TRUE(r["chest"]["chests"][3]["prize"].get<bool>());
  EXPECT_TRUE(r["chest"]["prizeOpened"].get<bool>());
  // Winning the prize here also uses up the track's reward, so the track moves on to its second
  // one.
  EXPECT_EQ(r["index"], 1);
  EXPECT_EQ(p.game.Cmd("prefs")["prefs"]["DataEquipSkinSkin"]["int"], 2);
  p.MustTap("PopupChestKey", "Chest_4/btnChest");
  EXPECT_TRUE(p.Rewards()["chest"]["chests"][4]["coins"].is_number());
  // Three keys from the video less two chests opened leaves one.
  EXPECT_EQ(p.State()["keys"], 1);

  // Closing spends the key left, and the lobby comes back without offering the chests again.
  p.MustTap("PopupChestKey", "btnClose");
  p.Step(0.2);
  s = p.State();
  EXPECT_EQ(s["keys"], 0);
  EXPECT_TRUE(Has(s["screens"], "UiMainLobby"));
  EXPECT_FALSE(Has(s["screens"], "PopupChestKey"));
  // The tap must succeed, which shows that the lobby is usable and not merely listed.
  p.MustTap("UiMainLobby", "btnLuckySpin");
}

TEST(RewardsGame, DoneAfterTheSecondVideoKeepsTheKeys) {
  RewardLevels levels;
  Player p(levels, "", Json::array({Json{{"cmd", "setPref"}, {"key", "KEY"}, {"int", 3}}}));
  ASSERT_TRUE(Has(p.Open("PopupChestKey")["screens"], "PopupChestKey"));
  // Runs on across both rounds, so chests 0 to 2 are opened before the first video and 3 to 5
  // before the second.
  int chest = 0;
  for (int video = 0; video < 2; ++video) {
    for (int i = 0; i < 3; ++i) {
      p.MustTap("PopupChestKey", "Chest_" + std::to_string(chest++) + "/btnChest");
      p.Step(0.5);
    }
    p.MustTap("PopupChestKey", "btnVideo");
    p.WatchVideo();
  }
  // All three keys are unspent, yet no third video is on offer.
  EXPECT_FALSE(p.Widget("PopupChestKey", "btnVideo")["active"].get<bool>());
  p.MustTap("PopupChestKey", "btnDone");
  p.Step(0.2);
  Json s = p.State();
  // Done leaves the keys alone, whereas closing the chests in the test above sets them to 0.
  EXPECT_EQ(s["keys"], 3);
  EXPECT_TRUE(Has(s["screens"], "UiMainLobby"));
  EXPECT_FALSE(Has(s["screens"], "PopupChestKey"));
  p.MustTap("UiMainLobby", "btnPlay");
}

TEST(RewardsGame, AKeyPickedUpInALevelIsAChestKey) {
  RewardLevels levels;
  // Replaces the 001.json the constructor wrote. This has to happen before the Player starts the
  // game on the folder.
  levels.Write(1, R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL",
    "defaultPlayerPower": 10, "towers": [ { "lockPos": 1, "floors": [
      [ { "prefab": "Key", "position": 3, "power": 0, "operator": "ADD", "type": "KEYS" } ],
      [ { "prefab": "Enemy_Sword", "position": 3, "power": 1, "operator": "ADD", "type": "ENEMY" } ]
    ] } ] })");
  Player p(levels);
  p.EnterLevel();
  p.Drop(0);  // the key
  // The key is counted among the chest keys as soon as it is picked up, before the level is won.
  Json s = p.Until([](const Json& s) { return s["keys"] == 1; }, 5.0);
  EXPECT_EQ(s["keys"], 1);
  // Floor 1 holds the enemy and comes second, after the key from floor 0.
  p.Drop(1);
  EXPECT_TRUE(Has(p.Open("UiWin")["screens"], "UiWin"));
}
