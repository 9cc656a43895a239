/*
 * Starts the real game as a child process in each test and checks how it boots, talking to it in
 * JSON commands and reading its state, prefs and log back. Most tests step a little first, because
 * before the first step only scene 0 is loaded and there is no game manager to ask. Runs that
 * should end well send quit and then wait for the exit. Tests that need a folder, a working folder
 * or an environment variable set it before the game starts and undo it afterwards.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DriverProcess.h"

using Json = DriverProcess::Json;

TEST(Boot, ReachesWaitWithTheLobbyAndReportsTheGamesState) {
  DriverProcess game;
  Json before = game.Cmd("state");
  EXPECT_EQ(before["scenes"], Json::array({0}));
  EXPECT_TRUE(before["gameState"].is_null());  // no game manager before the master scene

  // A tenth of a second is enough to leave scene 0 for the master scene (1) and the lobby (2).
  game.Cmd("step", {{"seconds", 0.1}});
  Json s = game.Cmd("state");
  ASSERT_TRUE(s["ok"].get<bool>());
  EXPECT_EQ(s["scenes"], Json::array({1, 2}));
  EXPECT_EQ(s["gameState"], "WAIT");
  EXPECT_EQ(s["displayLevel"], 1);
  EXPECT_EQ(s["levelIndex"], 1);
  // The same 4 shows up among the loaded scenes once loadLevel has run.
  EXPECT_EQ(s["buildIndex"], 4);
  EXPECT_EQ(s["gold"], 0);
  EXPECT_EQ(s["keys"], 0);
  EXPECT_EQ(s["screens"], Json::array({"UiMainLobby"}));  // the lobby scene opens it
  EXPECT_TRUE(s["result"].is_null());                     // no level loaded

  // The first run's defaults are in the store, typed.
  Json prefs = game.Cmd("prefs")["prefs"];
  // The whole entry is compared, so a value stored as a float or string fails as well as a wrong
  // number.
  EXPECT_EQ(prefs["DataTypeSkinSkin0"], Json({{"int", 1}}));
  EXPECT_EQ(prefs["DataEquipSkinArmor"], Json({{"int", 0}}));
  EXPECT_EQ(prefs["VibrateSetting"], Json({{"int", 1}}));
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(Boot, ADriverMayStepTheGameInItsWindow) {
  DriverProcess game({}, "", /*window=*/true);
  game.Cmd("step", {{"seconds", 0.5}});
  Json s = game.Cmd("state");
  ASSERT_TRUE(s["ok"].get<bool>()) << s.dump();
  // 0.5 s at 60 frames a second; the exact count also shows that no frame ran outside the step.
  EXPECT_EQ(s["frame"], 30);
  EXPECT_EQ(s["screens"], Json::array({"UiMainLobby"}));
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(Boot, StartsFromWhatTheSavesHold) {
  DriverProcess game;
  game.Cmd("step", {{"seconds", 0.1}});
  game.Cmd("setPref", {{"key", "GOLD"}, {"int", 250}});
  game.Cmd("setPref", {{"key", "KEY"}, {"int", 2}});
  game.Cmd("quit");
  // The first process must have ended before the second opens the same folder.
  game.Wait();
  // The first run still owns the folder, so it outlives the second.
  DriverProcess again({}, game.dataDir());
  again.Cmd("step", {{"seconds", 0.1}});
  Json s = again.Cmd("state");
  EXPECT_EQ(s["gold"], 250);
  EXPECT_EQ(s["keys"], 2);
  again.Cmd("quit");
  again.Wait();
}

TEST(Boot, LoadLevelPutsTheLevelsSceneOnTopOfTheMasterScene) {
  DriverProcess game;
  EXPECT_FALSE(game.Cmd("loadLevel")["ok"].get<bool>());  // no game manager yet
  game.Cmd("step", {{"seconds", 0.1}});
  EXPECT_TRUE(game.Cmd("loadLevel")["ok"].get<bool>());
  game.Cmd("step", {{"seconds", 0.1}});
  // The level's scene takes the place of the lobby (2), while the master scene (1) stays.
  EXPECT_EQ(game.Cmd("state")["scenes"], Json::array({1, 4}));
  game.Cmd("quit");
  game.Wait();
}

TEST(Boot, TapRefusesWhatAPersonCouldNotPress) {
  DriverProcess game;
  game.Cmd("step", {{"seconds", 0.1}});
  struct Case {
    Json request;
    std::string error;
  } cases[] = {
      {{{"cmd", "tap"}, {"screen", "NoSuchScreen"}, {"button", "btnPlay"}},
       "no screen \"NoSuchScreen\""},
      {{{"cmd", "tap"}, {"button", "btnPlay"}}, "\"screen\" must be a string"},
      {{{"cmd", "tap"}, {"screen", "UiMainLobby"}}, "\"button\" must be a string"},
  };
  // Send takes the request whole, so each case carries its own "cmd"; the error text must match
  // exactly.
  for (const Case& c : cases) {
    Json a = game.Send(c.request);
    EXPECT_FALSE(a["ok"].get<bool>()) << c.request.dump();
    EXPECT_EQ(a["error"], c.error) << c.request.dump();
  }
  game.Cmd("quit");
  game.Wait();
}

TEST(Boot, ALevelFolderWithoutLevelsStopsTheStartWithAReason) {
  std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("quorra-no-levels-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  {
    DriverProcess game({"--levels", empty.string()});
    // The game ends without answering, which reads as null; the reason for stopping shows in exit
    // code 1.
    EXPECT_TRUE(game.Send(std::string(R"({"cmd":"state"})")).is_null());
    EXPECT_EQ(game.Wait(), 1);
  }
  std::filesystem::remove_all(empty);
}

// Installed programs find their data by themselves: from any working folder the shipped
// data is found (ads configured, no log errors), and $QUORRA_GAME_DATA puts another folder
// first.
TEST(Boot, FindsItsDataFromAnyWorkingFolderAndHonoursTheOverride) {
  namespace fs = std::filesystem;
  const fs::path was = fs::current_path();
  // The child inherits this working folder, so a lookup relative to it cannot find the shipped
  // data.
  fs::current_path("/");
  {
    DriverProcess game;
    game.Cmd("step", {{"seconds", 1.0}});
    Json log = game.Cmd("log")["log"];
    EXPECT_EQ(log.dump().find("cannot read"), std::string::npos) << log.dump();
    EXPECT_EQ(game.Cmd("state")["screens"], Json::array({"UiMainLobby"}));
    game.Cmd("quit");
    EXPECT_EQ(game.Wait(), 0);
  }
  const fs::path data = fs::temp_directory_path() / ("quorra-data-" + std::to_string(::getpid()));
  // Only regular files are copied below, so the shipped levels stay out and 001.json is the only
  // level.
  fs::create_directories(data / "levels");
  // The shipped data with a level set of its own.
  for (const auto& entry : fs::directory_iterator(fs::path(QUORRA_SOURCE_DIR) / "data"))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), data / entry.path().filename());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts. Power 77 is the mark looked for later.
  std::ofstream(data / "levels" / "001.json")
      << R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 100,
            "towers": [ { "floors": [ [ { "prefab": "Enemy_Sword", "position": 3, "power": 77,
                                          "operator": "ADD", "type": "ENEMY" } ] ] } ] })";
  // Set before the game is started, since a child gets its environment at launch.
  setenv("QUORRA_GAME_DATA", data.c_str(), 1);
  {
    DriverProcess game;
    game.Cmd("step", {{"seconds", 0.5}});
    game.Cmd("loadLevel");
    game.Cmd("step", {{"seconds", 0.5}});
    Json s = game.Cmd("state");
    EXPECT_EQ(s["towers"][0]["floors"][0]["interactables"][0]["power"], 77) << s.dump();
    EXPECT_EQ(game.Cmd("log")["log"].dump().find("cannot read"), std::string::npos);
    game.Cmd("quit");
    EXPECT_EQ(game.Wait(), 0);
  }
  // Both settings belong to the test process itself and would carry over into later tests,
  // pointing their games at a folder that is about to be deleted.
  unsetenv("QUORRA_GAME_DATA");
  fs::current_path(was);
  fs::remove_all(data);
}
