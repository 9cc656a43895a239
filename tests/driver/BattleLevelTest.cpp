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
using play::StepUntil;

namespace {

struct LevelFolder : play::LevelFolder {
  LevelFolder() : play::LevelFolder("quorra-battle-levels") {}
};

// Two towers: the first with a key below a locked floor, the second with a trap beside an enemy.
constexpr char kLockedLevel[] = R"({
  "gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10,
  "towers": [
    { "lockPos": 1, "floors": [
      [ { "prefab": "Key", "position": 3, "power": 0, "operator": "ADD", "type": "KEYS" } ],
      [ { "prefab": "Enemy_Sword", "position": 3, "power": 5, "operator": "ADD", "type": "ENEMY" } ] ] },
    { "floors": [
      [ { "prefab": "TrapSaw", "position": 2, "power": 2, "operator": "DIV", "type": "TRAP" },
        { "prefab": "Enemy_Knife", "position": 3, "power": 20, "operator": "ADD", "type": "ENEMY" } ] ] }
  ]
})";

// One tower of two floors, each with a weaker enemy than the hero will be by then.
constexpr char kTwoFloorLevel[] = R"({
  "gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 5,
  "towers": [ { "floors": [
    [ { "prefab": "Enemy_Sword", "position": 3, "power": 2, "operator": "ADD", "type": "ENEMY" } ],
    [ { "prefab": "Enemy_Empty", "position": 3, "power": 4, "operator": "ADD", "type": "ENEMY" } ] ] } ]
})";

// Drops the hero on floor `floor` of the current tower once it can be taken hold of again.
void DropWhenReady(DriverProcess& game, int floor) {
  StepUntil(game, play::Controllable);
  Json answer = play::Drop(game, floor, /*retries=*/0);
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

Json Started(DriverProcess& game) {
  game.Cmd("step", {{"seconds", 0.1}});
  return game.Cmd("state");
}

TEST(BattleLevel, StateShowsTheTowersStillToFightAndThePlayersTower) {
  LevelFolder levels;
  levels.Write("001.json", kLockedLevel);
  DriverProcess game({"--levels", levels.dir.string()});
  Json before = Started(game);
  EXPECT_TRUE(before["towers"].is_null());
  EXPECT_TRUE(before["playerTower"].is_null());

  game.Cmd("loadLevel");
  game.Cmd("step", {{"seconds", 0.1}});
  Json s = game.Cmd("state");
  EXPECT_EQ(s["scenes"], Json::array({1, 4}));
  ASSERT_EQ(s["towers"].size(), 2u);
  EXPECT_EQ(s["towers"][0]["position"], Json::array({8.0, 0.0, 0.0}));
  EXPECT_EQ(s["towers"][1]["position"], Json::array({16.0, 0.0, 0.0}));

  const Json& first = s["towers"][0]["floors"];
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]["position"], Json::array({8.0, 0.0, 0.0}));
  EXPECT_EQ(first[1]["position"], Json::array({8.0, 4.5, 0.0}));
  EXPECT_EQ(first[0]["locked"], false);
  EXPECT_EQ(first[1]["locked"], true);
  EXPECT_EQ(first[0]["interactables"],
            Json::parse(R"([{"type":"KEYS","power":0,"operator":"ADD","slot":3}])"));

  const Json& second = s["towers"][1]["floors"];
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["interactables"],
            Json::parse(R"([{"type":"TRAP","power":2,"operator":"DIV","slot":2},
                             {"type":"ENEMY","power":20,"operator":"ADD","slot":3}])"));
  EXPECT_EQ(s["playerTower"], Json({{"floors", 1}}));
  EXPECT_EQ(s["result"], "NotDecided");
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(BattleLevel, AMalformedLevelFileIsNamedAndTheGameGoesBackToTheLobby) {
  LevelFolder levels;
  std::string broken = kLockedLevel;
  broken.replace(broken.find("\"DIV\""), 5, "\"POW\"");
  levels.Write("001.json", broken);
  levels.Write("002.json", kLockedLevel);
  DriverProcess game({"--levels", levels.dir.string()});
  Started(game);
  game.Cmd("log");

  ASSERT_TRUE(game.Cmd("loadLevel")["ok"].get<bool>());
  game.Cmd("step", {{"seconds", 0.5}});
  Json s = game.Cmd("state");
  EXPECT_EQ(s["gameState"], "WAIT");
  EXPECT_EQ(s["scenes"], Json::array({1, 2}));
  EXPECT_TRUE(s["towers"].is_null());

  bool named = false;
  const Json log = game.Cmd("log")["log"];
  for (const Json& entry : log) {
    const std::string text = entry["text"].get<std::string>();
    if (entry["level"] == "error" && text.find("001.json") != std::string::npos &&
        text.find("towers[1].floors[0][0].operator") != std::string::npos)
      named = true;
  }
  EXPECT_TRUE(named) << "the error names the file and the field: " << log.dump();

  // The game goes on: the lobby works and the store is untouched.
  EXPECT_EQ(s["displayLevel"], 1);
  EXPECT_TRUE(game.Cmd("prefs")["ok"].get<bool>());
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

// From the lobby into the first level as a player goes: once the loading screen has gone, the
// play button.
void PlayFromTheLobby(DriverProcess& game) {
  game.Cmd("step", {{"seconds", 6.0}});
  Json tap = game.Cmd("tap", {{"screen", "UiMainLobby"}, {"button", "btnPlay"}});
  ASSERT_TRUE(tap["ok"].get<bool>()) << tap.dump();
  Json s = StepUntil(game, [](const Json& st) { return st["gameState"] == "IN_GAME"; });
  ASSERT_EQ(s["gameState"], "IN_GAME");
  game.Cmd("step", {{"seconds", 1.0}});  // the level transition uncovers the screen
}

// Plays the two-floor level by drops and returns the state once its end has been staged.
Json PlayTwoFloorLevel(DriverProcess& game) {
  PlayFromTheLobby(game);
  DropWhenReady(game, 0);
  // The power changes as the fight is decided; the enemy leaves its floor at the final blow.
  Json s = StepUntil(
      game, [](const Json& st) { return st["towers"][0]["floors"][0]["interactables"].empty(); });
  EXPECT_EQ(s["hero"]["power"], 7);
  EXPECT_EQ(s["towers"][0]["floors"][0]["interactables"], Json::array());
  EXPECT_EQ(s["result"], "NotDecided");
  DropWhenReady(game, 1);
  return StepUntil(game, [](const Json& st) { return st["gameState"] == "END_GAME"; });
}

TEST(BattleLevel, ALevelPlayedByDropsIsWonOnceAndTheSameInputsPlayTheSame) {
  LevelFolder levels;
  levels.Write("001.json", kTwoFloorLevel);
  DriverProcess game({"--levels", levels.dir.string(), "--seed", "7"});
  Json s = PlayTwoFloorLevel(game);
  EXPECT_EQ(s["result"], "Win");
  EXPECT_EQ(s["gameState"], "END_GAME");
  EXPECT_EQ(s["hero"]["power"], 11);
  EXPECT_EQ(s["displayLevel"], 2);
  // Leaving the first floor took it out of the tower and gave the hero's tower a floor.
  ASSERT_EQ(s["towers"].size(), 1u);
  EXPECT_EQ(s["towers"][0]["floors"].size(), 1u);
  EXPECT_EQ(s["playerTower"]["floors"], 2);
  EXPECT_NE(std::find(s["screens"].begin(), s["screens"].end(), "UiWin"), s["screens"].end());
  // The level stays won: later requests change nothing.
  game.Cmd("step", {{"seconds", 3.0}});
  Json later = game.Cmd("state");
  EXPECT_EQ(later["displayLevel"], 2);
  EXPECT_EQ(later["gameState"], "END_GAME");

  DriverProcess again({"--levels", levels.dir.string(), "--seed", "7"});
  Json replay = PlayTwoFloorLevel(again);
  EXPECT_EQ(replay, s) << "same seed and inputs, same end";
  game.Cmd("quit");
  again.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_EQ(again.Wait(), 0);
}

TEST(BattleLevel, ATieWithAnEnemyLosesTheLevel) {
  LevelFolder levels;
  std::string tie = kTwoFloorLevel;
  tie.replace(tie.find("\"power\": 2"), 10, "\"power\": 5");
  levels.Write("001.json", tie);
  DriverProcess game({"--levels", levels.dir.string()});
  PlayFromTheLobby(game);
  DropWhenReady(game, 0);
  Json s = StepUntil(game, [](const Json& st) { return st["gameState"] == "END_GAME"; });
  EXPECT_EQ(s["result"], "Lose");
  EXPECT_EQ(s["hero"]["dead"], true);
  EXPECT_EQ(s["hero"]["power"], 0);
  EXPECT_EQ(s["displayLevel"], 1);
  EXPECT_NE(std::find(s["screens"].begin(), s["screens"].end(), "UiLose"), s["screens"].end());
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
