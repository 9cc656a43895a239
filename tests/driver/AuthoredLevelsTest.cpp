#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "DriverProcess.h"
#include "tests/platform/store/TempDir.h"
#include "tools/level_check/LevelCheckCommand.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;

#ifndef QUORRA_SOURCE_DIR
#define QUORRA_SOURCE_DIR "."
#endif

namespace {

// Steps in small slices until `done` holds or `seconds` of game time have passed; each step
// answers with the state after it.
bool StepUntil(DriverProcess& game, double seconds, const std::function<bool(const Json&)>& done,
               Json* last = nullptr) {
  Json s = game.Cmd("state");
  for (double t = 0; t <= seconds; t += 0.1) {
    if (last) *last = s;
    if (done(s)) return true;
    s = game.StepState(0.1);
  }
  return false;
}

Json SolvedLevels() {
  std::string dir = std::string(QUORRA_SOURCE_DIR) + "/data/levels";
  const char* argv[] = {"level_check", dir.c_str(), "--json"};
  std::ostringstream out, err;
  RunLevelCheck(3, argv, out, err);
  return Json::parse(out.str(), nullptr, false);
}

}  // namespace

// Every authored level, played alone from a fresh install with the solver's drops, is won.
TEST(AuthoredLevels, EveryLevelIsWonWithTheSolversDrops) {
  Json report = SolvedLevels();
  ASSERT_TRUE(report.is_object()) << "level_check --json gave no JSON";
  ASSERT_GE(report["levels"].size(), 40u);
  auto play = [](const Json& level) {
    std::string file = level["file"];
    SCOPED_TRACE(file);
    fs::path src = fs::path(QUORRA_SOURCE_DIR) / file;
    // A folder of its own: runs of this test side by side must not share it.
    TempDir dir;
    fs::copy_file(src, dir.path() / src.filename());

    DriverProcess game({"--levels", dir.path().string()});
    Json s;
    // Play from the lobby as a person would, once the loading screen has gone.
    bool played = StepUntil(game, 20, [&](const Json&) {
      return game.Cmd("tap", {{"screen", "UiMainLobby"}, {"button", "btnPlay"}})["ok"].get<bool>();
    });
    ASSERT_TRUE(played);
    double lastTap = -10;
    bool started = StepUntil(
        game, 30,
        [&](const Json& st) {
          if (st["gameState"] == "IN_GAME") return true;
          // A bonus level behind a video: watch it (the local network fills by default; the
          // first video may still be loading, so try again now and then).
          bool offer = false, dialog = false;
          for (auto& screen : st["screens"]) {
            offer = offer || screen == "UiBonusLevel";
            dialog = dialog || screen == "PopupDialogCanvas";
            // The solver counts no bought power: turn the weapon offer down.
            if (screen == "UiPickingWeapon")
              game.Cmd("tap", {{"screen", "UiPickingWeapon"}, {"button", "btnNoThanks"}});
          }
          double now = st["time"].get<double>();
          if (offer && !dialog && st["adShowing"].is_null() && now - lastTap > 2) {
            lastTap = now;
            game.Cmd("tap", {{"screen", "UiBonusLevel"}, {"button", "btnWatchVideo"}});
          }
          return false;
        },
        &s);
    ASSERT_TRUE(started) << s.dump();

    bool vertical = level["towerType"] == "VERTICAL";
    for (const Json& drop : level["drops"]) {
      // As a player would: wait until the hero may be taken, the cleared tower has given way
      // to the next one, and the target floor is there and open.
      bool ready = StepUntil(
          game, 30,
          [&](const Json& st) {
            if (!st["hero"].is_object() || !st["hero"]["controllable"].get<bool>()) return false;
            if (drop.value("player", false)) return true;
            if (!st["towers"].is_array() || st["towers"].empty()) return false;
            const Json& floors = st["towers"][0]["floors"];
            bool anyLeft = false;
            for (auto& f : floors) anyLeft = anyLeft || !f["interactables"].empty();
            // Vertical towers keep their emptied floors (as player floors) in the drop index,
            // which the snapshot leaves out; only horizontal indexes can be checked here.
            if (vertical) return anyLeft;
            size_t i = drop["floor"].get<size_t>();
            return anyLeft && i < floors.size() && !floors[i]["locked"].get<bool>();
          },
          &s);
      ASSERT_TRUE(ready) << drop.dump() << " " << s.dump();
      Json answer = game.Send(drop);
      // The level transition's cover may still be fading out over the first floor.
      for (int tries = 0; tries < 10 && !answer["ok"].get<bool>(); ++tries) {
        game.Cmd("step", {{"seconds", 0.5}});
        answer = game.Send(drop);
      }
      ASSERT_TRUE(answer["ok"].get<bool>()) << drop.dump() << " " << answer.dump();
    }
    bool won = StepUntil(
        game, 30, [](const Json& st) { return st["result"] != "NotDecided"; }, &s);
    ASSERT_TRUE(won) << s.dump();
    EXPECT_EQ(s["result"], "Win") << s.dump();
    game.Cmd("quit");
  };
  for (const Json& level : report["levels"]) play(level);
}

// The QA shortcut past the lobby leaves nothing over the level: the first drop takes the hero.
TEST(AuthoredLevels, LoadLevelShortcutLeavesTheHeroFreeToTake) {
  DriverProcess game;
  game.Cmd("step", {{"seconds", 6.0}});
  ASSERT_TRUE(game.Cmd("loadLevel")["ok"].get<bool>());
  Json s;
  ASSERT_TRUE(StepUntil(
      game, 20,
      [](const Json& st) {
        return st["gameState"] == "IN_GAME" && st["hero"].is_object() &&
               st["hero"]["controllable"].get<bool>();
      },
      &s))
      << s.dump();
  for (auto& screen : s["screens"]) EXPECT_NE(screen, "UiMainLobby");
  Json drop = game.Cmd("drop", {{"floor", 0}});
  for (int tries = 0; tries < 10 && !drop["ok"].get<bool>(); ++tries) {
    game.Cmd("step", {{"seconds", 0.5}});  // the transition's cover may still be lifting
    drop = game.Cmd("drop", {{"floor", 0}});
  }
  EXPECT_TRUE(drop["ok"].get<bool>()) << drop.dump();
}
