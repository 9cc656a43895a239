/*
 * Tests the authoring rules for level data, the solver that searches a level's drop orders, and
 * the command that runs both over level files. The rule tests break one valid level in one way at
 * a time and look for the problem's field and message. The solver tests compare its counts and its
 * winning line with hand-worked numbers, with a replay through BattleRules, or with a plain
 * playing-out of all orders. The command tests call RunLevelCheck in process on the authored
 * levels or on a temporary folder, and read its exit code, its text and its JSON.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/LevelSet.h"
#include "tests/game/LevelDataTestBuilder.h"
#include "battle/LevelCheck.h"
#include "tools/level_check/LevelCheckCommand.h"
#include "tools/level_check/LevelSolver.h"

using namespace testlevel;
namespace fs = std::filesystem;

namespace {

constexpr MathOperator ADD = MathOperator::ADD;
constexpr MathOperator SUB = MathOperator::SUB;
constexpr MathOperator MUL = MathOperator::MUL;
constexpr MathOperator DIV = MathOperator::DIV;

// A valid level with a lock, a key, a trap and a buff, for the rules to break one at a time.
LevelData Valid() {
  // Tower 0 has an enemy and the key on floor 0, the saw on floor 1 and the multiplier on floor 2,
  // which LockPos 2 locks; tower 1 has enemies of 20 and 5 on its two floors. The rule table
  // addresses these places by index, so moving anything here shifts the fields it expects.
  return Level(GameplayType::ENEMIES, 10,
               {Tower({{Enemy(3), Key()}, {Trap(DIV, 2)}, {Buff(MUL, 2)}}, 2),
                Tower({{Enemy(20)}, {Enemy(5)}})});
}

// Indices are tower, floor and interactable, counted from 0 as in the reported fields: At(l, 0, 1,
// 0) is towers[0].floors[1][0]. It returns a reference into the level, which a change to that
// floor's list may invalidate.
InteractableSpawner& At(LevelData& level, int t, int f, int k) {
  return level.listTowerData[t].dictionary.at(f).at(k);
}

// A folder that lives as long as the object, so a test that leaves early through an ASSERT still
// removes its files.
struct TempDir {
  fs::path path;
  TempDir() {
    // The name uses the running test's name, and googletest has no current test outside one, so
    // this may be created only inside a test.
    path = fs::temp_directory_path() /
           ("quorra-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same name can come up again in a later run. Files left by a run that was cut short would
    // otherwise be checked along with the new ones.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  void Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and complete before the command reads it.
    std::ofstream(path / name) << text;
  }
};

// Runs the command as from a shell and returns its exit code. Both strings are overwritten, not
// appended to, so a test can reuse them from call to call.
int RunCheck(std::vector<std::string> args, std::string& out, std::string& err) {
  // The program name takes the place of argv[0]. It must go in before the pointers are collected,
  // because inserting moves the strings they would point into.
  args.insert(args.begin(), "level_check");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream o, e;
  int code = RunLevelCheck(static_cast<int>(argv.size()), argv.data(), o, e);
  out = o.str();
  err = e.str();
  return code;
}

}  // namespace

TEST(LevelCheckRules, EachBrokenRuleNamesItsField) {
  // The starting level must have no problems at all, otherwise a row below could pass on a fault
  // its own change did not cause.
  EXPECT_TRUE(LevelCheck::Rules(Valid()).empty());
  struct Case {
    const char* what;
    std::function<void(LevelData&)> change;
    std::string field;
    std::string message;  // part of it
  };
  const Case cases[] = {
      {"division by 0", [](LevelData& l) { At(l, 0, 1, 0).Power = 0; },
       "towers[0].floors[1][0].power", "division by 0"},
      {"negative power", [](LevelData& l) { At(l, 1, 0, 0).Power = -4; },
       "towers[1].floors[0][0].power", "not negative"},
      {"lone enemy without room for the finishing move",
       [](LevelData& l) { At(l, 1, 0, 0).Position = 1; }, "towers[1].floors[0][0].position",
       "2 slots left of a lone enemy: slot 1"},
      {"first slot taken", [](LevelData& l) { At(l, 0, 0, 0).Position = 0; },
       "towers[0].floors[0][0].position", "1 slot left"},
      {"room while several stand, none once the enemy is alone",
       [](LevelData& l) {
         // Slots count from 0, so slot 1 has one slot on its left. That is enough while the buff
         // stands there too, but a lone enemy needs two, and the enemy is alone once the buff is
         // taken.
         l.listTowerData[1].dictionary[0] = {Buff(ADD, 1), Enemy(20)};
         l.listTowerData[1].dictionary[0][0].Position = 2;
         l.listTowerData[1].dictionary[0][1].Position = 1;
       },
       "towers[1].floors[0][1].position", "2 slots left of a lone enemy: slot 1"},
      {"two in one slot", [](LevelData& l) { At(l, 0, 0, 1).Position = At(l, 0, 0, 0).Position; },
       "towers[0].floors[0][1].position", "left to right, one per slot"},
      {"lock without key", [](LevelData& l) { At(l, 0, 0, 1) = Enemy(1); }, "towers[0].lockPos",
       "needs a Key in the same tower"},
      {"key without lock", [](LevelData& l) { l.listTowerData[0].LockPos = -1; },
       "towers[0].floors[0][1]", "needs a locked floor in its own tower"},
      {"key on the floor it unlocks", [](LevelData& l) { l.listTowerData[0].LockPos = 0; },
       "towers[0].floors[0][1]", "out of reach"},
      {"two keys",
       [](LevelData& l) {
         // The trap and the added key get slots 2 and 3, so they neither share a slot nor stand
         // out of order, and the second key is what is wrong with the floor.
         l.listTowerData[0].dictionary[1].push_back(Key());
         l.listTowerData[0].dictionary[1][0].Position = 2;
         l.listTowerData[0].dictionary[1][1].Position = 3;
       },
       "towers[0].floors[1][1]", "one key per tower"},
      {"lockPos past the floors", [](LevelData& l) { l.listTowerData[1].LockPos = 2; },
       "towers[1].lockPos", "no floor 2 to lock"},
      {"template and type disagree",
       [](LevelData& l) { At(l, 0, 1, 0).Type = InteractableType::BUFF; },
       "towers[0].floors[1][0].type", "TrapSaw is TRAP, not BUFF"},
      {"unknown template", [](LevelData& l) { At(l, 1, 1, 0).InteractablePrefabs = "Dragon"; },
       "towers[1].floors[1][0].prefab", "unknown template"},
      {"enemy that multiplies", [](LevelData& l) { At(l, 1, 1, 0).ArithmeticOperator = MUL; },
       "towers[1].floors[1][0].operator", "(ADD)"},
      {"boss on a floor", [](LevelData& l) { At(l, 1, 1, 0) = Spawn("Boss", 5); },
       "towers[1].floors[1][0].prefab", "beside the towers"},
      {"boss outside a boss level",
       [](LevelData& l) {
         l.levelManagerData.bossPrefab = "Boss";
         l.levelManagerData.bossPower = 9;
       },
       "bossPrefab", "belongs to a BOSS level"},
      {"boss in a vertical level",
       [](LevelData& l) {
         l.levelManagerData.gameplayType = GameplayType::BOSS;
         l.levelManagerData.towerType = TowerType::VERTICAL;
         l.levelManagerData.bossPrefab = "Boss";
         l.levelManagerData.bossPower = 9;
         // The top tower of a vertical level may have just one floor, as a later row checks, so
         // the second one goes and the boss remains the point of this row.
         l.listTowerData[1].dictionary.erase(1);
       },
       "bossPrefab", "only stands in HORIZONTAL levels"},
      {"boss level without its boss",
       [](LevelData& l) { l.levelManagerData.gameplayType = GameplayType::BOSS; }, "bossPrefab",
       "needs its boss"},
      {"wrong boss template",
       [](LevelData& l) {
         l.levelManagerData.gameplayType = GameplayType::BOSS;
         l.levelManagerData.bossPrefab = "FourHands";
         l.levelManagerData.bossPower = 9;
       },
       "bossPrefab", "is Boss, not \"FourHands\""},
      {"top tower of a vertical level with two floors",
       [](LevelData& l) { l.levelManagerData.towerType = TowerType::VERTICAL; }, "towers[1].floors",
       "single floor"},
      {"treasure outside a treasure level",
       [](LevelData& l) { At(l, 1, 1, 0) = Spawn("Treasure"); }, "towers[1].floors[1][0].prefab",
       "belongs to TREASURE levels"},
      {"treasure level without a treasure",
       [](LevelData& l) { l.levelManagerData.gameplayType = GameplayType::TREASURE; }, "towers",
       "needs a Treasure"},
      {"enemies in a bonus level",
       [](LevelData& l) {
         // The chest goes into the last tower while the ordinary enemies stay where they are; the
         // first of them, on floor 0 of tower 0, is the one the row expects to be named.
         l.levelManagerData.gameplayType = GameplayType::BONUS;
         At(l, 1, 1, 0) = Spawn("BonusChest");
       },
       "towers[0].floors[0][0].prefab", "power is hidden"},
      {"enemy level whose last tower holds no enemy",
       [](LevelData& l) {
         // Both floors of tower 1 lose their enemy while tower 0 keeps its own: an enemy elsewhere
         // does not make up for a last tower without one.
         At(l, 1, 0, 0) = Buff(ADD, 1);
         At(l, 1, 1, 0) = Trap(SUB, 1);
       },
       "towers[1]", "needs an enemy"},
      {"video unlock outside a bonus level",
       [](LevelData& l) { l.levelManagerData.UnlockType = UnlockType::VIDEO; }, "unlockType",
       "only BONUS levels"},
      {"hero without power", [](LevelData& l) { l.levelManagerData.defaultPlayerPower = 0; },
       "defaultPlayerPower", "at least 1"},
      {"camera size", [](LevelData& l) { l.levelManagerData.orthoSizeBoss = 0; }, "orthoSizeBoss",
       "positive"},
      {"misspelt field", [](LevelData& l) { l.unknownFields.push_back("towers[0].lockpos"); },
       "towers[0].lockpos", "unknown field"},
      {"empty floor", [](LevelData& l) { l.listTowerData[1].dictionary[1].clear(); },
       "towers[1].floors[1]", "at least one interactable"},
      {"no towers", [](LevelData& l) { l.listTowerData.clear(); }, "towers",
       "at least one enemy tower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new level for each row, so that changes do not add up from one row to the next.
    LevelData level = Valid();
    c.change(level);
    std::vector<LevelProblem> problems = LevelCheck::Rules(level);
    // One change may break several rules, so other problems are allowed beside the expected one.
    // The field must match exactly, while the message need only contain the given part.
    bool found = false;
    for (const LevelProblem& p : problems)
      found |= p.field == c.field && p.message.find(c.message) != std::string::npos;
    // Collects the reported problems for the failure text, so a row that fails shows what the
    // checker said instead.
    std::string all;
    for (const LevelProblem& p : problems) all += "\n  " + p.field + ": " + p.message;
    EXPECT_TRUE(found) << "got:" << all;
  }
}

TEST(LevelSolver, WinnableLevelWithItsCounts) {
  // 10 beats 5 (15), then the saw halves to 7 and the last enemy (4) comes by itself; or the saw
  // first (5), its enemy (9), then 5 is beaten by 9: both orders win, and a third sequence
  // drops twice on the saw's floor (5 then 4 → 9) before the 5.
  LevelData level =
      Level(GameplayType::ENEMIES, 10, {Tower({{Enemy(5)}, {Trap(DIV, 2), Enemy(4)}})});
  // The counts differ in kind: firstChoices counts the floors open to the first drop,
  // losingFirstChoices those after which no win is left, and sequences the complete orders, won or
  // lost.
  LevelSolution s = LevelSolver::Solve(level);
  EXPECT_TRUE(s.winnable);
  EXPECT_EQ(s.firstChoices, 2);
  EXPECT_EQ(s.losingFirstChoices, 0);
  EXPECT_EQ(s.winningSequences, 2u);
  // The sequence that does not win is the saw followed at once by the 5: 10 halves to 5, and an
  // enemy of equal power is not beaten.
  EXPECT_EQ(s.sequences, 3u);
  ASSERT_EQ(s.line.size(), 2u);
  EXPECT_EQ(s.line[0].floor, 0);
  EXPECT_EQ(s.line[1].floor, 1);
  ASSERT_EQ(s.line[1].encounters.size(), 2u);
  // Two drops cover three encounters: the last enemy follows the saw without a drop of its own and
  // is marked automatic.
  EXPECT_TRUE(s.line[1].encounters[1].automatic);
  // 10 + 5 = 15, halved and rounded down to 7, plus 4 makes 11.
  EXPECT_EQ(s.finalPower, 11);
}

TEST(LevelSolver, UnwinnableAndOrderDependentLevels) {
  LevelSolution lost =
      LevelSolver::Solve(Level(GameplayType::ENEMIES, 5, {Tower({{Enemy(5)}, {Enemy(9)}})}));
  // Equal power is not enough: 5 does not beat 5, nor 9, so both first choices lose and there is
  // no line to give.
  EXPECT_FALSE(lost.winnable);
  EXPECT_EQ(lost.winningSequences, 0u);
  EXPECT_EQ(lost.losingFirstChoices, 2);
  EXPECT_TRUE(lost.line.empty());

  // Only one order beats the 15: the enemy, the multiplier, then the saw (11, 33, 16); every
  // other order ends at 14 or below, and the saw first cannot pass the 5.
  LevelData order =
      Level(GameplayType::ENEMIES, 6,
            {Tower({{Enemy(5)}, {Buff(MUL, 3)}, {Trap(DIV, 2)}}), Tower({{Enemy(15)}})});
  LevelSolution s = LevelSolver::Solve(order);
  EXPECT_TRUE(s.winnable);
  EXPECT_EQ(s.winningSequences, 1u);
  EXPECT_EQ(s.firstChoices, 3);
  // The multiplier first gives at best 18, 9, 14 and the saw first at best 3, 9, 14. Both stay
  // below 15, so the enemy has to come first.
  EXPECT_EQ(s.losingFirstChoices, 2);
  // Plays the solver's line through the battle rules, so each step must be a drop they accept and
  // the end must agree in both result and power.
  BattleRules replay(order);
  for (const LevelSolution::Step& step : s.line) ASSERT_TRUE(replay.Drop(step.floor).has_value());
  EXPECT_EQ(replay.result(), LevelResult::Win);
  EXPECT_EQ(replay.power(), s.finalPower);
}

TEST(LevelSolver, LockedFloorNeedsItsKeyFirst) {
  // The multiplier behind the lock is what beats the last tower; the key sits behind an enemy.
  LevelData level = Level(GameplayType::ENEMIES, 10,
                          {Tower({{Enemy(5), Key()}, {Buff(MUL, 3)}}, 1), Tower({{Enemy(44)}})});
  LevelSolution s = LevelSolver::Solve(level);
  ASSERT_TRUE(s.winnable);
  EXPECT_EQ(s.firstChoices, 1);  // the locked floor takes no drop
  std::vector<std::string> met;
  for (const auto& step : s.line)
    for (const auto& e : step.encounters) met.push_back(e.prefab);
  // The line is flattened into what the hero meets, in order, which shows the key met before the
  // multiplier it frees. The multiplier appears under its template name, Shield.
  EXPECT_EQ(met, (std::vector<std::string>{"Enemy_Sword", "Key", "Shield", "Enemy_Sword"}));
  // 10 + 5 = 15, tripled behind the lock to 45, which just beats the 44 and takes its power: 89.
  EXPECT_EQ(s.finalPower, 45 + 44);

  // The key is the last interactable on floor 0, so pop_back removes it and leaves the enemy.
  // Without the multiplier the hero stays at 15 against 44.
  level.listTowerData[0].dictionary[0].pop_back();  // no key: the lock never opens
  level.listTowerData[0].LockPos = 1;
  EXPECT_FALSE(LevelSolver::Solve(level).winnable);
}

// Every drop sequence played out without any memory, as the counts must come out.
void CountByPlaying(const BattleRules& rules, uint64_t& wins, uint64_t& sequences) {
  // A decided battle ends one sequence; the comparison adds 1 to the wins when it was won and 0
  // otherwise.
  if (rules.result() != LevelResult::NotDecided) {
    wins += rules.result() == LevelResult::Win;
    sequences++;
    return;
  }
  std::vector<int> targets = rules.DropTargets();
  // An undecided battle with nowhere left to drop is a dead end: it counts as a sequence but not
  // as a win, and the loop below has nothing to do.
  if (targets.empty()) sequences++;
  for (int floor : targets) {
    // Each floor is tried on its own copy, so one branch's drops do not affect the next.
    BattleRules next = rules;
    int before = next.Consumed();
    next.Drop(floor);
    // A drop that consumes nothing leaves the battle as it was, and following it would recurse
    // without end. It is counted as a finished sequence that is not won.
    if (next.result() == LevelResult::NotDecided && next.Consumed() == before)
      sequences++;
    else
      CountByPlaying(next, wins, sequences);
  }
}

TEST(LevelSolver, FloorsHoldingTheSameAreSolvedOnceWithTheCountsOfPlayingEveryOrder) {
  // Alike floors in different places, a lock among them, emptied floors leaving the list and
  // floors that become alike only once their first interactable is met.
  const LevelData levels[] = {
      Level(GameplayType::ENEMIES, 10,
            {Tower({{Enemy(2)}, {Enemy(2)}, {Trap(SUB, 1), Enemy(2)}, {Enemy(2)}}),
             Tower({{Enemy(12)}, {Enemy(12)}})}),
      Level(GameplayType::ENEMIES, 10,
            {Tower({{Enemy(3), Key()}, {Buff(MUL, 2)}, {Enemy(3), Key()}, {Buff(MUL, 2)}}, 1),
             Tower({{Enemy(40)}, {Enemy(3)}})}),
      Level(GameplayType::ENEMIES, 4,
            {Tower({{Enemy(1), Enemy(1)}, {Enemy(1)}, {Trap(SUB, 3)}, {Enemy(1)}, {Buff(ADD, 1)}},
                   -1),
             Tower({{Enemy(1)}, {Enemy(9)}})}),
      Level(GameplayType::PRINCESS, 9,
            {Tower({{Enemy(2)}, {Enemy(2)}, {Trap(SUB, 2)}, {Enemy(2)}}),
             Tower({{Spawn("Princess")}})},
            TowerType::VERTICAL),
      Level(GameplayType::TREASURE, 3,
            {Tower({{Enemy(2)}, {Enemy(2)}, {Enemy(1), Spawn("Treasure")}, {Trap(SUB, 1)}})}),
      BossLevel(5, 20, {Tower({{Enemy(1)}, {Buff(ADD, 3)}, {Enemy(1)}, {Buff(ADD, 3)}})}),
  };
  for (const LevelData& level : levels) {
    uint64_t wins = 0, sequences = 0;
    // This count remembers no states, so it grows with the number of orders; the levels in the
    // table have to stay small for it to finish.
    CountByPlaying(BattleRules(level), wins, sequences);
    LevelSolution s = LevelSolver::Solve(level);
    // The row number comes from the element's address within the array, which works because the
    // loop takes each level by reference and not as a copy.
    SCOPED_TRACE(&level - levels);
    EXPECT_EQ(s.winningSequences, wins);
    EXPECT_EQ(s.sequences, sequences);
    EXPECT_EQ(s.winnable, wins > 0);
  }

  // 20 alike floors: every one of the 20! orders wins, and the search meets one state per
  // number of floors left instead of one per subset of them.
  std::vector<Floor> floors(20, Floor{Enemy(1)});
  // The hero starts at 2, beats each 1 from the outset and reaches 2 + 20 = 22, just above the
  // last enemy's 21, so the order cannot matter.
  LevelData tall = Level(GameplayType::ENEMIES, 2, {Tower(floors), Tower({{Enemy(21)}})});
  LevelSolution s = LevelSolver::Solve(tall);
  // 20! is about 2.4 × 10^18 and fits in 64 bits, whose limit is about 1.8 × 10^19; 21! would
  // overflow, so the tower must not grow by another floor.
  uint64_t orders = 1;
  for (uint64_t i = 2; i <= 20; ++i) orders *= i;
  EXPECT_EQ(s.winningSequences, orders);
  // From 20 alike floors down to none there are 21 states, against 2^20, over a million, if each
  // subset of floors were kept apart.
  EXPECT_LE(s.states, 21u);
  // Twenty drops on the tall tower and one on the last.
  EXPECT_EQ(s.line.size(), 21u);
}

TEST(LevelCheckCommand, AuthoredLevelsPassAndABrokenCopyFailsNamingLevelAndRule) {
  std::string out, err;
  // An ASSERT, because the output is parsed next and would be of no use after a failed run; err
  // then says which level failed.
  ASSERT_EQ(RunCheck({LevelSet::DefaultDirectory().string(), "--json"}, out, err), 0) << err;
  nlohmann::json doc = nlohmann::json::parse(out);
  EXPECT_TRUE(doc["ok"]);
  // Without a lower bound an empty or wrong folder would pass, as the loop below would have
  // nothing to check.
  ASSERT_GE(doc["levels"].size(), 40u);
  for (const auto& level : doc["levels"]) {
    SCOPED_TRACE(level["file"].get<std::string>());
    EXPECT_TRUE(level["winnable"]);
    EXPECT_FALSE(level["drops"].empty());
    EXPECT_EQ(level["drops"][0]["cmd"], "drop");
  }

  TempDir dir;
  // One authored level becomes three files: 001 is an unchanged copy, 002 breaks a rule and 003
  // keeps the rules but cannot be won.
  fs::path source = LevelSet::DefaultDirectory() / "005.json";
  std::ifstream in(source);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  dir.Write("001.json", text);
  LevelData broken = LevelData::Load(source);
  // Tower 0, floor 1, first interactable: the same place the expected message names as
  // towers[0].floors[1][0].power.
  broken.listTowerData[0].dictionary.at(1).at(0).ArithmeticOperator = DIV;
  broken.listTowerData[0].dictionary.at(1).at(0).Power = 0;
  dir.Write("002.json", broken.ToJson());
  LevelData unwinnable = LevelData::Load(source);
  // 1 is the lowest power the rules allow, so this file gets past them and has to be caught by the
  // solver.
  unwinnable.levelManagerData.defaultPlayerPower = 1;
  dir.Write("003.json", unwinnable.ToJson());

  // Faulty levels give exit code 1, and the run goes on past the first of them, since both 002 and
  // 003 are named below.
  EXPECT_EQ(RunCheck({dir.path.string()}, out, err), 1);
  std::string file2 = (dir.path / "002.json").string();
  std::string file3 = (dir.path / "003.json").string();
  EXPECT_NE(err.find(file2 + ": towers[0].floors[1][0].power: division by 0"), std::string::npos)
      << err;
  EXPECT_NE(err.find(file3 + ": cannot be won"), std::string::npos) << err;
  // The good file must not be mentioned among the errors at all.
  EXPECT_EQ(err.find((dir.path / "001.json").string()), std::string::npos) << err;

  // The option stands before the folder here and after it in the first run; both orders are
  // accepted.
  ASSERT_EQ(RunCheck({"--json", dir.path.string()}, out, err), 1);
  doc = nlohmann::json::parse(out);
  EXPECT_FALSE(doc["ok"]);
  // The levels are listed in the order of their file names, so entries 0, 1 and 2 are 001, 002 and
  // 003.
  EXPECT_TRUE(doc["levels"][0]["ok"]);
  EXPECT_EQ(doc["levels"][1]["problems"][0]["field"], "towers[0].floors[1][0].power");
  EXPECT_FALSE(doc["levels"][2]["winnable"]);
}

TEST(LevelCheckCommand, UnreadableFilesAndCommandLine) {
  TempDir dir;
  dir.Write("001.json", "{ \"gameplayType\": \"ENEMIES\",\n  oops }");
  std::string out, err;
  EXPECT_EQ(RunCheck({dir.path.string()}, out, err), 1);
  EXPECT_NE(err.find((dir.path / "001.json").string() + ": line 2, column 3"), std::string::npos)
      << err;

  // A path that does not exist counts as a failed check, with code 1, and not as a wrong command
  // line.
  EXPECT_EQ(RunCheck({(dir.path / "nothing-here").string()}, out, err), 1);
  EXPECT_NE(err.find("no such file or folder"), std::string::npos);
  // Help is a success and goes to the normal output, not to the error stream.
  EXPECT_EQ(RunCheck({"--help"}, out, err), 0);
  EXPECT_NE(out.find("--json"), std::string::npos);
  // An unknown option has its own code, 2, so a script can tell a wrong call from levels that
  // failed.
  EXPECT_EQ(RunCheck({"--bogus"}, out, err), 2);
}

TEST(LevelCheckCommand, ASearchPastItsLimitStopsNamingTheLevel) {
  // 14 floors that differ: thousands of states, so a limit of 100 stops the search.
  std::vector<Floor> floors;
  // Powers 1 to 14 all differ, so no two floors can be treated as alike and the subsets of cleared
  // floors number up to 2^14 = 16384.
  for (int i = 1; i <= 14; ++i) floors.push_back({Enemy(i)});
  TempDir dir;
  // A hero of 100 beats them all in whatever order, so a failure here comes from the limit and not
  // from the level.
  dir.Write("001.json", Level(GameplayType::ENEMIES, 100, {Tower(floors)}).ToJson());
  std::string file = (dir.path / "001.json").string();
  std::string out, err;
  EXPECT_EQ(RunCheck({dir.path.string(), "--max-states", "100"}, out, err), 1);
  EXPECT_NE(err.find(file + ": not solved: the search gave up after 100 play states"),
            std::string::npos)
      << err;
  // A time limit this short runs out almost at once. The JSON then gives the reason in gaveUp,
  // naming the option that set the limit.
  ASSERT_EQ(RunCheck({dir.path.string(), "--json", "--max-seconds", "0.000001"}, out, err), 1);
  nlohmann::json doc = nlohmann::json::parse(out);
  EXPECT_FALSE(doc["levels"][0]["ok"]);
  EXPECT_NE(doc["levels"][0]["gaveUp"].get<std::string>().find("--max-seconds"), std::string::npos);
  // A limit of 0 does not stop the search at its start: the same level is solved in full and
  // passes.
  EXPECT_EQ(RunCheck({dir.path.string(), "--max-states", "0"}, out, err), 0) << err;
}
