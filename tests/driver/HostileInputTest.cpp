// What a careless or hostile outside can hand the game: driver lines, level files, stored
// records, and presses at awkward moments. Each must get a clear answer and leave a game that
// can still be played. The sanitizer build runs these too, which is where a freed object
// reached again shows.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DriverProcess.h"
#include "Player.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;
using play::StepUntil;

namespace {

// Each test declares its folder before the game that reads it, so the game is destroyed first and
// the folder outlives it.
struct LevelFolder : play::LevelFolder {
  LevelFolder() : play::LevelFolder("quorra-hostile-levels") {}
};

// Builds a one-tower level around `floors`, which goes in as raw JSON: one bracketed array per
// floor, separated by commas. Nothing is checked here, so a test can pass a negative power or far
// too many floors straight through to the game.
std::string Level(int heroPower, const std::string& floors) {
  return R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": )" +
         std::to_string(heroPower) + R"(, "towers": [ { "floors": [ )" + floors + " ] } ] }";
}

// `slot` becomes "position" as given. Two enemies on a floor may carry the same one, which
// 005.json below relies on.
std::string Enemy(int slot, int power) {
  return R"({ "prefab": "Enemy_Sword", "position": )" + std::to_string(slot) + R"(, "power": )" +
         std::to_string(power) + R"(, "operator": "ADD", "type": "ENEMY" })";
}

// A hero of 10 against enemies of 1 and 2, one on each of two floors.
const std::string kEasyLevel = Level(10, "[ " + Enemy(3, 1) + " ], [ " + Enemy(3, 2) + " ]");

// The type is checked before the field: an answer that is no object means the game has died, and
// that has to read as a failure and not be indexed.
bool Ok(const Json& answer) { return answer.is_object() && answer["ok"] == true; }

// The player can go on: once the hero can be taken hold of, a drop on the first floor works.
void DropWorks(DriverProcess& game) {
  // StepUntil also returns when its condition was never met, so the state it hands back is checked
  // again before the drop.
  Json s = StepUntil(game, play::Controllable);
  // A failed ASSERT leaves only this helper; the calling test still goes on to quit the game and
  // check its exit code.
  ASSERT_EQ(s["hero"]["controllable"], true) << s.dump();
  Json a = play::Drop(game, 0);
  EXPECT_TRUE(Ok(a)) << a.dump();
}

// After Play: into the level as a person goes, past the weapon offer of some levels.
Json IntoTheLevel(DriverProcess& game) {
  // The last state comes back whether or not the level was reached, so the caller has to check it.
  return StepUntil(game, [&game](const Json& st) { return play::ReadyToDrop(game, st); });
}

// Both texts must stand in the same log entry, in either order. That ties a reason to the file or
// key it is about, which two separate searches would not do.
bool LogHas(const Json& log, const std::string& a, const std::string& b = "") {
  for (const Json& e : log) {
    const std::string text = e["text"].get<std::string>();
    if (text.find(a) != std::string::npos && text.find(b) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(HostileInput, LevelsLoadedAndUnloadedInOneFrameLeaveNoObjectBehind) {
  LevelFolder levels;
  levels.Write("001.json", kEasyLevel);
  DriverProcess game({"--levels", levels.dir.string()});
  // No step stands between the second and the third loadLevel, so both requests are waiting when
  // the next frame runs.
  for (const char* line :
       {R"({"cmd":"step","seconds":7})", R"({"cmd":"loadLevel"})", R"({"cmd":"step","seconds":3})",
        R"({"cmd":"loadLevel"})", R"({"cmd":"loadLevel"})", R"({"cmd":"step","seconds":2})"})
    ASSERT_TRUE(Ok(game.Send(std::string(line)))) << line;
  EXPECT_EQ(game.Cmd("state")["gameState"], "IN_GAME");
  DropWorks(game);
  game.Cmd("quit");
  // The exit code is part of the test: a crash, or a report from the address sanitizer, ends the
  // process with something other than 0.
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HostileInput, ADragCutShortByALevelLoadEndsWithAnAnswer) {
  LevelFolder levels;
  levels.Write("001.json", kEasyLevel);
  DriverProcess game({"--levels", levels.dir.string()});
  game.Cmd("step", {{"seconds", 7.0}});
  ASSERT_TRUE(Ok(game.Cmd("tap", {{"screen", "UiMainLobby"}, {"button", "btnPlay"}})));
  game.Cmd("step", {{"seconds", 3.0}});
  // Not followed by a step, so the load is still pending when the drop begins.
  ASSERT_TRUE(Ok(game.Cmd("loadLevel")));
  // The pending load frees the hero and the camera during the drag's frames.
  Json drop = game.Cmd("drop", {{"floor", 0}});
  ASSERT_TRUE(drop.is_object()) << "the game died";
  // The drop may succeed or be refused, depending on how far it got. What counts is that an answer
  // comes, and that a refusal carries its reason as text.
  if (!Ok(drop)) {
    EXPECT_TRUE(drop["error"].is_string());
  }
  DropWorks(game);
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HostileInput, DriverLinesTooLongTooDeepOrWithANulAreRefusedAndTheSessionGoesOn) {
  DriverProcess game;
  // The first line holds 2,097,152 x's. The second is 524,288 brackets, a quarter of that, so it
  // is refused for its depth and not for its length. The NUL is appended as a string of its own
  // because building from a plain literal would stop at it.
  struct Case {
    std::string line;
    const char* error;
  } cases[] = {
      {R"({"cmd":"state","pad":")" + std::string(2 << 20, 'x') + "\"}", "longer than"},
      {std::string(1 << 19, '['), "nested deeper"},
      {std::string(R"({"cmd":"state"})") + std::string(1, '\0') + "garbage", "NUL"},
  };
  // One process takes all three lines in turn, so each refusal must also leave the input in step
  // for the next line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Json a = game.Send(c.line);
    ASSERT_TRUE(a.is_object()) << "the game died";
    EXPECT_FALSE(Ok(a));
    EXPECT_NE(a["error"].get<std::string>().find(c.error), std::string::npos) << a.dump();
  }
  // 64 levels deep is still a line like any other.
  std::string deep = R"({"cmd":"state","x":)" + std::string(63, '[') + std::string(63, ']') + "}";
  // The outer object is one level and the 63 arrays inside it make 64.
  EXPECT_TRUE(Ok(game.Send(deep)));
  EXPECT_TRUE(Ok(game.Cmd("step", {{"seconds", 0.1}})));
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HostileInput, SetPrefRefusesNumbersItCannotStoreAndStoresNothing) {
  DriverProcess game;
  // The first two are 2^64 - 1 and 2^64 - 2^31. Cut down to 32 bits they would become -1 and
  // -2147483648, both of which look valid, so the range must be checked before narrowing. The next
  // two lie one past either end of int. The last two fit a double but not a float, whose largest
  // value is about 3.4028e38.
  for (const char* line : {
           R"({"cmd":"setPref","key":"A","int":18446744073709551615})",
           R"({"cmd":"setPref","key":"A","int":18446744071562067968})",
           R"({"cmd":"setPref","key":"A","int":2147483648})",
           R"({"cmd":"setPref","key":"A","int":-2147483649})",
           R"({"cmd":"setPref","key":"A","float":1e300})",
           R"({"cmd":"setPref","key":"A","float":-1e39})",
       }) {
    Json a = game.Send(std::string(line));
    EXPECT_FALSE(Ok(a)) << line;
  }
  // Up to here "A" was named only in refused commands, so its absence shows that none of them left
  // a value behind.
  EXPECT_FALSE(game.Cmd("prefs")["prefs"].contains("A"));
  // The ends of the ranges are stored as given.
  EXPECT_TRUE(Ok(game.Send(std::string(R"({"cmd":"setPref","key":"A","int":2147483647})"))));
  EXPECT_TRUE(Ok(game.Send(std::string(R"({"cmd":"setPref","key":"B","int":-2147483648})"))));
  EXPECT_TRUE(Ok(game.Send(std::string(R"({"cmd":"setPref","key":"C","float":3.4e38})"))));
  Json prefs = game.Cmd("prefs")["prefs"];
  EXPECT_EQ(prefs["A"]["int"], 2147483647);
  EXPECT_EQ(prefs["B"]["int"], -2147483648LL);
  // Floats of this size lie about 2e31 apart, so storing 3.4e38 as a float can move it by about
  // 1e31, well inside the tolerance.
  EXPECT_NEAR(prefs["C"]["float"].get<double>(), 3.4e38, 1e32);
  game.Cmd("quit");
  game.Wait();
}

TEST(HostileInput, LevelFilesTheGameCannotPlayAreNamedAndTheGameGoesBackToTheLobby) {
  LevelFolder levels;
  // Not regular files: one gives bytes without end, one none at all.
  fs::create_symlink("/dev/zero", levels.dir / "001.json");
  // Opening a FIFO for reading blocks until somebody opens it for writing, and here nobody does.
  // The game has to look at the file type before it opens the file.
  ASSERT_EQ(::mkfifo((levels.dir / "002.json").c_str(), 0600), 0);
  std::string floors;
  for (int i = 0; i < 10000; ++i) floors += (i ? ", [ " : "[ ") + Enemy(3, 1) + " ]";
  levels.Write("003.json", Level(10, floors));
  // Levels that load but could never end.
  levels.Write("004.json", Level(-5, "[ " + Enemy(3, 1) + " ]"));
  // Both enemies stand in slot 3.
  levels.Write("005.json", Level(10, "[ " + Enemy(3, 1) + ", " + Enemy(3, 2) + " ]"));
  // The arrays are never closed, yet the log must name the depth: the limit has to stop the parser
  // long before it reaches the missing brackets.
  levels.Write("006.json", R"({"towers": )" + std::string(100000, '[') + "}");
  levels.Write("007.json", kEasyLevel);
  auto start = std::chrono::steady_clock::now();
  DriverProcess game({"--levels", levels.dir.string()});
  game.Cmd("step", {{"seconds", 0.1}});
  // This is real time, not game time, counted from before the process starts. A game stuck on one
  // of the first two files would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  Json log = game.Cmd("log")["log"];
  EXPECT_TRUE(LogHas(log, "001.json", "not a regular file")) << log.dump();
  EXPECT_TRUE(LogHas(log, "002.json", "not a regular file")) << log.dump();
  EXPECT_TRUE(LogHas(log, "003.json", "at most 64 floors")) << log.dump();
  EXPECT_TRUE(LogHas(log, "004.json", "defaultPlayerPower")) << log.dump();
  EXPECT_TRUE(LogHas(log, "005.json")) << log.dump();
  EXPECT_TRUE(LogHas(log, "006.json", "nested deeper than 64")) << log.dump();

  // The first level is one of them: Play shows why and leads back to the lobby.
  game.Cmd("step", {{"seconds", 6.0}});
  ASSERT_TRUE(Ok(game.Cmd("tap", {{"screen", "UiMainLobby"}, {"button", "btnPlay"}})));
  game.Cmd("step", {{"seconds", 3.0}});
  log = game.Cmd("log")["log"];
  EXPECT_TRUE(LogHas(log, "Cannot play this level", "001.json")) << log.dump();
  Json s = StepUntil(game, [](const Json& st) { return st["gameState"] == "WAIT"; });
  EXPECT_EQ(s["gameState"], "WAIT");
  EXPECT_TRUE(Ok(game.Cmd("state")));
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HostileInput, AStoredLevelRecordOutOfRangeIsRepairedAndPlayGoesOn) {
  LevelFolder levels;
  levels.Write("001.json", kEasyLevel);
  // The first record lies below the range. The second holds the largest int as its display level,
  // where adding one for the next level would overflow.
  for (
      const char* record : {
          R"({"levelType":0,"displayLevel":-5,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":-7,"maxLevel":-7}}})",
          R"({"levelType":0,"displayLevel":2147483647,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":1,"maxLevel":1}}})",
      }) {
    SCOPED_TRACE(record);
    DriverProcess game({"--levels", levels.dir.string()});
    // Set before the first step, so that the loading which follows meets this record.
    ASSERT_TRUE(Ok(game.Cmd("setPref", {{"key", "DataLevel"}, {"string", record}})));
    game.Cmd("step", {{"seconds", 6.0}});
    Json log = game.Cmd("log")["log"];
    EXPECT_TRUE(LogHas(log, "\"DataLevel\"", "out of range")) << log.dump();
    Json s = game.Cmd("state");
    EXPECT_GE(s["displayLevel"].get<int>(), 1);
    // The folder holds a single level, so both records must end up at index 1.
    EXPECT_EQ(s["levelIndex"], 1);
    ASSERT_TRUE(Ok(game.Cmd("tap", {{"screen", "UiMainLobby"}, {"button", "btnPlay"}})));
    s = IntoTheLevel(game);
    EXPECT_EQ(s["gameState"], "IN_GAME");
    DropWorks(game);
    game.Cmd("quit");
    EXPECT_EQ(game.Wait(), 0);
  }
}

TEST(HostileInput, TheDoublerTappedTwiceWhileItsVideoLoadsPaysOnce) {
  LevelFolder levels;
  // Play starts at display level 3 because the first two levels do not show btnX2.
  for (int i = 1; i <= 3; ++i) levels.Write("00" + std::to_string(i) + ".json", kEasyLevel);
  DriverProcess game({"--levels", levels.dir.string()});
  ASSERT_TRUE(Ok(game.Cmd(
      "setPref",
      {{"key", "DataLevel"},
       {"string",
        R"({"levelType":0,"displayLevel":3,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":3,"maxLevel":3}}})"}})));
  game.Cmd("step", {{"seconds", 6.0}});
  ASSERT_TRUE(Ok(game.Cmd("tap", {{"screen", "UiMainLobby"}, {"button", "btnPlay"}})));
  Json s = IntoTheLevel(game);
  ASSERT_EQ(s["displayLevel"], 3);
  game.Cmd("step", {{"seconds", 1.0}});  // the level transition uncovers the screen
  const int power = s["hero"]["power"].get<int>();
  // Reading the events also clears them, so the rewards counted below are only those from here on.
  game.Cmd("events");

  // Two taps in one frame; the second finds the video already on its way.
  Json first = game.Cmd("tap", {{"screen", "UiIngame"}, {"button", "btnX2"}});
  ASSERT_TRUE(Ok(first)) << first.dump() << game.Cmd("state").dump();
  // This answer is left unchecked on purpose: only the payment matters.
  game.Cmd("tap", {{"screen", "UiIngame"}, {"button", "btnX2"}});
  s = StepUntil(
      game,
      [](const Json& st) {
        // adShowing is an object only while an ad is up, so that is tested before canClose is
        // looked at.
        return st["adShowing"].is_object() && st["adShowing"]["canClose"] == true;
      },
      60.0);
  ASSERT_TRUE(s["adShowing"].is_object()) << s.dump();
  ASSERT_TRUE(Ok(game.Cmd("ads", {{"close", true}})));
  game.Cmd("step", {{"seconds", 1.0}});
  s = game.Cmd("state");
  // From 10 the hero must reach 20; paying both taps would give 40.
  EXPECT_EQ(s["hero"]["power"], power * 2);
  int rewards = 0;
  // Kept in a variable because a range-for directly over `game.Cmd("events")["events"]` would walk
  // into a temporary that is already destroyed.
  const Json events = game.Cmd("events")["events"];
  for (const Json& e : events) rewards += e["name"] == "ad_received_reward";
  EXPECT_EQ(rewards, 1) << events.dump();
  DropWorks(game);
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HostileInput, ASettingWrittenWhileAnotherProcessLocksTheFileIsKeptAndWrittenLater) {
  DriverProcess game;
  // Stores a known old value first, so a 6 found later can only come from the second write.
  ASSERT_TRUE(Ok(game.Cmd("setPref", {{"key", "GOLD"}, {"int", 5}})));
  const std::string db = game.dataDir() + "/settings.db";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock at once; a plain BEGIN would wait until the first statement that
  // needs it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Json a = game.Cmd("setPref", {{"key", "GOLD"}, {"int", 6}});
  EXPECT_FALSE(Ok(a)) << "the caller must learn the value is not stored yet";
  EXPECT_NE(a["error"].get<std::string>().find("written later"), std::string::npos) << a.dump();
  EXPECT_TRUE(LogHas(game.Cmd("log")["log"], "GOLD", "kept"));
  // Nothing was changed in this transaction, so rolling back only releases the lock.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  game.Cmd("step", {{"seconds", 1.0}});  // the lock has gone: the game writes it by itself
  // A fresh connection reads the file itself; the game's own answer could come from memory and is
  // asked for separately at the end.
  sqlite3* check = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &check), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(check, "SELECT value FROM prefs WHERE key = 'GOLD'", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 6);
  // The statement goes first: sqlite3_close refuses to close a connection that still has one open.
  sqlite3_finalize(stmt);
  sqlite3_close(check);
  EXPECT_EQ(game.Cmd("prefs")["prefs"]["GOLD"]["int"], 6);
  game.Cmd("quit");
  EXPECT_EQ(game.Wait(), 0);
}
