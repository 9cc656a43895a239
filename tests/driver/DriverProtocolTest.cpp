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
  for (const char* bad : {"not json", "[1,2]", R"({"cmd":"warp"})", R"({"cmd":"step"})",
                          R"({"cmd":"step","seconds":-2})", R"({"cmd":"step","seconds":"x"})",
                          R"({"nocmd":1})"}) {
    Json a = game.Send(std::string(bad));
    ASSERT_FALSE(a.is_null()) << bad;
    EXPECT_FALSE(a["ok"].get<bool>()) << bad;
    EXPECT_TRUE(a["error"].is_string()) << bad;
  }
  EXPECT_EQ(game.Cmd("state")["frame"], 60);

  EXPECT_TRUE(game.Cmd("quit")["ok"].get<bool>());
  EXPECT_EQ(game.Wait(), 0);
}

TEST(DriverProtocol, SameSeedSameRun) {
  auto run = [] {
    DriverProcess game({"--seed", "7"});
    game.Cmd("step", {{"seconds", 2.0}});
    Json s = game.Cmd("state");
    game.Cmd("quit");
    return s.dump();
  };
  EXPECT_EQ(run(), run());
}
