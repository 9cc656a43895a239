#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverProcess.h"

using Json = DriverProcess::Json;

TEST(DriverProtocol, ScriptedSessionAnswersEveryLine) {
  DriverProcess game;
  Json step = game.Cmd("step", {{"seconds", 1.0}});
  ASSERT_TRUE(step["ok"].get<bool>());
  EXPECT_EQ(step["frame"], 60);
  EXPECT_NEAR(step["time"].get<double>(), 1.0, 1e-9);

  Json state = game.Cmd("state");
  ASSERT_TRUE(state["ok"].get<bool>());
  EXPECT_EQ(state["frame"], 60);
  EXPECT_TRUE(state["scenes"].is_array());

  // Bad lines fail, change nothing and keep the process alive.
  for (const char* bad :
       {"not json", "[1,2]", R"({"cmd":"warp"})", R"({"cmd":"step"})",
        R"({"cmd":"step","seconds":-2})", R"({"cmd":"step","seconds":"x"})", R"({"nocmd":1})"}) {
    Json a = game.Send(std::string(bad));
    ASSERT_FALSE(a.is_null()) << bad;
    EXPECT_FALSE(a["ok"].get<bool>()) << bad;
    EXPECT_TRUE(a["error"].is_string()) << bad;
  }
  EXPECT_EQ(game.Cmd("state")["frame"], 60);

  EXPECT_TRUE(game.Cmd("quit")["ok"].get<bool>());
  EXPECT_EQ(game.Wait(), 0);
}

// `state` with "fields" answers those members only, as the full answer has them, in its order;
// the members written as text (the towers) are kept or dropped like the others.
TEST(DriverProtocol, StateFieldsTrimTheAnswer) {
  DriverProcess game;
  game.Cmd("step", {{"seconds", 1.0}});
  Json full = game.Cmd("state");
  ASSERT_TRUE(full.contains("towers") && full.contains("playerTower") && full.contains("gold"));
  struct Case {
    Json fields;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {Json::array({"towers", "frame", "nope", "gold"}), {"ok", "frame", "gold", "towers"}},
      {Json::array({"playerTower"}), {"ok", "playerTower"}},
      {Json::array({"towers"}), {"ok", "towers"}},
      {Json::array({"frame"}), {"ok", "frame"}},
      {Json::array(), {"ok"}}};
  for (const Case& c : cases) {
    Json part = game.Cmd("state", {{"fields", c.fields}});
    ASSERT_TRUE(part.is_object()) << c.fields.dump();
    std::vector<std::string> keys;
    for (auto& [k, v] : part.items()) {
      keys.push_back(k);
      EXPECT_EQ(v, full[k]) << k;
    }
    EXPECT_EQ(keys, c.keys) << c.fields.dump();
  }
  for (const Json& bad : {Json("frame"), Json::array({1}), Json::object()}) {
    Json a = game.Cmd("state", {{"fields", bad}});
    EXPECT_FALSE(a["ok"].get<bool>()) << bad.dump();
    EXPECT_TRUE(a["error"].is_string()) << bad.dump();
  }
  // The plain answer is as it was.
  EXPECT_EQ(game.Cmd("state"), full);
}

// `step` with "state" answers the snapshot after the step, as a `state` sent next has it (but
// its "ok"); a list of names trims it as "fields" does, each field alone as the whole has it.
TEST(DriverProtocol, StepAnswersWithTheStateAfterIt) {
  DriverProcess game;
  Json step = game.Cmd("step", {{"seconds", 1.0}, {"state", true}});
  ASSERT_EQ(step["ok"], true) << step.dump();
  EXPECT_EQ(step["frame"], 60);
  Json full = game.Cmd("state");
  full.erase("ok");
  EXPECT_EQ(step["state"], full);
  ASSERT_TRUE(full.contains("towers") && full.contains("screens") && full.contains("hero"));
  for (auto& [name, value] : full.items()) {
    Json one = game.Cmd("step", {{"seconds", 0.0}, {"state", Json::array({name})}});
    EXPECT_EQ(one["state"], (Json{{name, value}})) << name;
  }
  Json plain = game.Cmd("step", {{"seconds", 0.0}, {"state", false}});
  std::vector<std::string> keys;
  for (auto& [k, v] : plain.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"ok", "time", "frame"}));
  // A bad "state" is refused before anything moves.
  for (const Json& bad : {Json("hero"), Json::array({1}), Json(3)}) {
    Json a = game.Cmd("step", {{"seconds", 1.0}, {"state", bad}});
    EXPECT_FALSE(a["ok"].get<bool>()) << bad.dump();
    EXPECT_TRUE(a["error"].is_string()) << bad.dump();
  }
  EXPECT_EQ(game.Cmd("state")["frame"], 60);
}

TEST(DriverProtocol, SameSeedSameRun) {
  auto run = [] {
    DriverProcess game({"--seed", "7"});
    game.Cmd("step", {{"seconds", 2.0}});
    Json s = game.Cmd("state");
    game.Cmd("quit");
    return s.dump();
  };
  // Each call starts a new process with a fresh data folder, so nothing but the seed and the
  // inputs is shared; the full dumps must match.
  EXPECT_EQ(run(), run());
}

TEST(DriverProtocol, PrefsAreTypedAndSurviveARestart) {
  std::string dir;
  {
    DriverProcess game;
    dir = game.dataDir();
    EXPECT_TRUE(game.Cmd("setPref", {{"key", "GOLD"}, {"int", 5}})["ok"].get<bool>());
    EXPECT_TRUE(game.Cmd("setPref", {{"key", "Name"}, {"string", "城堡 1"}})["ok"].get<bool>());
    EXPECT_TRUE(game.Cmd("setPref", {{"key", "Vol"}, {"float", 0.5}})["ok"].get<bool>());
    // Refused: two kinds, a fraction as int, no key. Nothing is stored.
    EXPECT_FALSE(game.Cmd("setPref", {{"key", "X"}, {"int", 1}, {"float", 1.0}})["ok"].get<bool>());
    EXPECT_FALSE(game.Cmd("setPref", {{"key", "X"}, {"int", 1.5}})["ok"].get<bool>());
    EXPECT_FALSE(game.Cmd("setPref", {{"int", 1}})["ok"].get<bool>());
    game.Cmd("quit");
    game.Wait();
    // The folder is the test's now; the second run reuses it.
    DriverProcess again({}, dir);
    Json prefs = again.Cmd("prefs")["prefs"];
    EXPECT_EQ(prefs["GOLD"], (Json{{"int", 5}}));
    EXPECT_EQ(prefs["Name"], (Json{{"string", "城堡 1"}}));
    EXPECT_EQ(prefs["Vol"], (Json{{"float", 0.5}}));
    // Key X was used just in refused requests, so its absence shows that they stored nothing.
    EXPECT_FALSE(prefs.contains("X"));
  }
  std::filesystem::remove_all(dir);
}

TEST(DriverProtocol, ScreenshotWritesAPngOrSaysWhyNot) {
  DriverProcess game;
  game.Cmd("step", {{"seconds", 1.0}});
  std::string path = game.dataDir() + "/shot.png";
  Json a = game.Cmd("screenshot", {{"path", path}});
  ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  std::ifstream png(path, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG file starts with one non-text byte followed by these three letters, hence the offset of
  // 1.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_FALSE(game.Cmd("screenshot", {{"path", game.dataDir() + "/shot.txt"}})["ok"].get<bool>());
  EXPECT_FALSE(game.Cmd("screenshot", {{"path", "/no/such/folder/x.png"}})["ok"].get<bool>());
}
