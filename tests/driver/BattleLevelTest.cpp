#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DriverProcess.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;

namespace {

// A folder of level files for --levels, removed with the test.
struct LevelFolder {
  fs::path dir;
  LevelFolder() {
    dir = fs::temp_directory_path() / ("quorra-battle-levels-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(dir);
  }
  ~LevelFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
  }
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

}  // namespace
