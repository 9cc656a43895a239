/*
 * Turns the command line into a list of level files, loads each, and builds a LevelSet from the
 * results, failed loads included. Each level then passes through a chain that stops at the first
 * trouble: load, rule check, solver. The outcome is held in one Report per level, which PrintText
 * or ToJson renders after all levels are done. A single failed flag gathers missing paths and bad
 * levels alike and decides the exit code.
 */
#include "tools/level_check/LevelCheckCommand.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/LevelSet.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"
#include "battle/LevelCheck.h"
#include "tools/level_check/LevelSolver.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The outcome for one level. The entry pointer refers into the LevelSet, which must outlive the
// report. The solution means something only when solved is true, and solved stays false if loading
// or the rules found a problem.
struct Report {
  const LevelSet::Entry* entry = nullptr;
  std::vector<LevelProblem> problems;
  bool solved = false;
  LevelSolution solution;
  bool ok() const {
    // A stall fails the level even when a winning line exists, because the player could still make
    // the drop that stalls.
    return problems.empty() && solved && !solution.gaveUp && solution.winnable && !solution.stalls;
  }
};

// Files in the order they become levels: a folder's *.json sorted by name, a file as given.
std::vector<fs::path> CollectFiles(const std::vector<std::string>& paths, std::ostream& err,
                                   bool& failed) {
  // A bad path is reported and sets failed, but the loop goes on, so one run names every bad path
  // and still checks the good ones. The flag is only ever raised here, never cleared.
  std::vector<fs::path> files;
  for (const std::string& p : paths) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      std::vector<fs::path> found;
      // The error_code forms of the iterator keep a listing error from throwing. The loop then
      // ends, the error is reported below, and the files found before it are still checked.
      for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") found.push_back(it->path());
      if (ec) {
        err << p << ": cannot list the folder: " << ec.message() << "\n";
        failed = true;
      }
      // Directory iteration has no defined order, while the order of the files sets the build
      // indices. Sorting makes runs repeatable. It is done per folder, so the order of the paths
      // on the command line is kept between folders.
      std::sort(found.begin(), found.end(),
                [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
      // Without the test of ec, a folder that could not be listed would also be reported as empty.
      if (found.empty() && !ec) {
        err << p << ": no level files (*.json)\n";
        failed = true;
      }
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::exists(p, ec)) {
      files.emplace_back(p);
    } else {
      err << p << ": no such file or folder\n";
      failed = true;
    }
  }
  return files;
}

// Builds the short text for one encounter in the printed line. Enemies and bosses show their
// number alone, traps and buffs put the operator sign before it, and the other kinds show just the
// prefab.
std::string Label(const BattleRules::Encounter& e) {
  switch (e.kind) {
    case TemplateKind::Enemy:
    case TemplateKind::Boss:
      return fmt::format("{} {}", e.prefab, e.number);
    case TemplateKind::Trap:
    case TemplateKind::Buff: {
      static const char* signs[] = {"+", "-", "x", "÷"};
      // The operator's numeric value indexes signs, so the table must follow the order of that
      // enum. A value of 2 with the number 3 gives "x3", and a value outside 0 to 3 gives "?3"
      // rather than reading past the table.
      int op = static_cast<int>(e.op);
      return fmt::format("{} {}{}", e.prefab, op >= 0 && op < 4 ? signs[op] : "?", e.number);
    }
    default:
      return e.prefab;
  }
}

// Writes the result line to out and the reasons for a failure to err, so the two can be redirected
// apart. The checks run in the same order as the pipeline: problems, then a search that gave up,
// then no win, then a stall. Each one returns, so the winning line is printed only for a level
// that passed them all.
void PrintText(const Report& r, std::ostream& out, std::ostream& err) {
  const LevelSet::Entry& entry = *r.entry;
  std::string file = entry.path.string();
  for (const LevelProblem& p : r.problems)
    err << file << ": " << (p.field.empty() ? "" : p.field + ": ") << p.message << "\n";
  // A level that failed to load has no data to describe; its load problem has already been written
  // above.
  if (!entry.data) return;
  const LevelData& level = *entry.data;
  const D_LevelManager& d = level.levelManagerData;
  out << fmt::format("{} [build {}, {}] {} {}{}, {} tower{}, power {}: ", file, entry.buildIndex,
                     ToString(entry.kind), ToString(d.gameplayType), ToString(d.towerType),
                     d.UnlockType == UnlockType::VIDEO ? " VIDEO" : "", level.listTowerData.size(),
                     level.listTowerData.size() == 1 ? "" : "s", d.defaultPlayerPower);
  // The level line was left open after the colon, and each branch from here on has to finish it
  // with its verdict and a newline.
  if (!r.problems.empty()) {
    out << r.problems.size() << " problem" << (r.problems.size() == 1 ? "" : "s") << "\n";
    return;
  }
  const LevelSolution& s = r.solution;
  if (s.gaveUp) {
    out << "not solved\n";
    err << file << ": not solved: the search " << s.gaveUpReason
        << "; raise the limit, or make the level smaller\n";
    return;
  }
  if (!s.winnable) {
    out << "cannot be won\n";
    err << file << ": cannot be won: no sequence of drops reaches the goal (" << s.firstChoices
        << " first choice" << (s.firstChoices == 1 ? "" : "s") << ", all lose)\n";
    return;
  }
  if (s.stalls) {
    out << "a drop stalls\n";
    err << file << ": a drop meets the same interactable again without taking it off its floor\n";
    return;
  }
  out << fmt::format("ok, {} of {} drop sequence{} win, {} of {} first choice{} lose\n",
                     s.winningSequences, s.sequences, s.sequences == 1 ? "" : "s",
                     s.losingFirstChoices, s.firstChoices, s.firstChoices == 1 ? "" : "s");
  int n = 1;
  for (const LevelSolution::Step& step : s.line) {
    for (const BattleRules::Encounter& e : step.encounters) {
      // Only a drop by the player takes a number, since n++ is evaluated in that branch alone. A
      // drop that sets off two automatic encounters prints as "1." followed by two unnumbered
      // lines, and the next drop is "2.". An automatic encounter with a negative tower is the boss
      // fight.
      std::string lead = !e.automatic  ? fmt::format("  {:>2}. floor {}:", n++, step.floor)
                         : e.tower < 0 ? std::string("      boss fight:")
                                       : std::string("      then by itself:");
      out << fmt::format("{} {} ({} → {})\n", lead, Label(e), e.powerBefore, e.powerAfter);
    }
  }
  out << fmt::format("      won with power {}\n", s.finalPower);
}

// Builds the JSON object for one level. It grows in stages and returns early, so a reader must
// expect missing keys: a failed load has only the file, index, verdict and problems, a level with
// rule problems adds its description, and a search that gave up adds its reason and state count.
Json ToJson(const Report& r) {
  const LevelSet::Entry& entry = *r.entry;
  Json j;
  j["file"] = entry.path.string();
  j["buildIndex"] = entry.buildIndex;
  j["ok"] = r.ok();
  Json problems = Json::array();
  for (const LevelProblem& p : r.problems)
    problems.push_back({{"field", p.field}, {"message", p.message}});
  j["problems"] = std::move(problems);
  if (!entry.data) return j;
  const D_LevelManager& d = entry.data->levelManagerData;
  j["kind"] = ToString(entry.kind);
  j["gameplayType"] = ToString(d.gameplayType);
  j["towerType"] = ToString(d.towerType);
  j["unlockType"] = ToString(d.UnlockType);
  j["defaultPlayerPower"] = d.defaultPlayerPower;
  j["towers"] = entry.data->listTowerData.size();
  if (!r.solved) return j;
  const LevelSolution& s = r.solution;
  if (s.gaveUp) {
    j["gaveUp"] = s.gaveUpReason;
    j["states"] = s.states;
    return j;
  }
  j["winnable"] = s.winnable;
  j["winningSequences"] = s.winningSequences;
  j["sequences"] = s.sequences;
  j["firstChoices"] = s.firstChoices;
  j["losingFirstChoices"] = s.losingFirstChoices;
  j["states"] = s.states;
  Json drops = Json::array();
  Json steps = Json::array();
  for (const LevelSolution::Step& step : s.line) {
    // The drop is pushed before its encounters, so drops.size() - 1 below is its own index. The
    // encounters of the second drop carry "drop": 1, and automatic ones carry null.
    drops.push_back({{"cmd", "drop"}, {"floor", step.floor}});
    for (const BattleRules::Encounter& e : step.encounters)
      steps.push_back({{"drop", e.automatic ? Json(nullptr) : Json(drops.size() - 1)},
                       {"automatic", e.automatic},
                       {"tower", e.tower},
                       {"floor", e.floor},
                       {"dataFloor", e.dataFloor},
                       {"slot", e.slot},
                       {"prefab", e.prefab},
                       {"type", ToString(e.type)},
                       {"operator", ToString(e.op)},
                       {"power", e.number},
                       {"powerBefore", e.powerBefore},
                       {"powerAfter", e.powerAfter}});
  }
  j["drops"] = std::move(drops);
  j["steps"] = std::move(steps);
  j["finalPower"] = s.finalPower;
  return j;
}

}  // namespace

int RunLevelCheck(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "level_check: loads every level with the game's loader, checks the level rules and proves "
      "each level winnable by searching the player's drops with the fight rules. Prints per "
      "level a winning drop sequence, the number of distinct winning sequences and how many "
      "first choices lose (a difficulty figure). Exits 1 naming the level and the rule when a "
      "level is invalid or cannot be won.",
      "level_check"};
  std::vector<std::string> paths;
  bool json = false;
  app.add_option("paths", paths,
                 "Level folders (their *.json, sorted by name) and files, in build order from "
                 "build index 4 (default: the authored levels)");
  app.add_flag("--json", json,
               "Print one JSON document instead of text: per level its problems, the winning "
               "drops as driver commands ({\"cmd\":\"drop\",\"floor\":I}) and every step");
  // These values are the defaults shown in the help text: 60 seconds and one million states for
  // each level, not for the whole run.
  LevelSolver::Limits limits{60, 1'000'000};
  app.add_option("--max-seconds", limits.maxSeconds,
                 "Give up solving a level after this many seconds, naming it (0: no limit)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--max-states", limits.maxStates,
                 "Give up solving a level after this many distinct play states, naming it (0: no "
                 "limit; a state takes about 170 bytes)")
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 returns 0 for a help request and its own non-zero codes for errors. They are folded
    // into 2, because 1 is kept for levels that fail.
    return app.exit(e, out, err) == 0 ? 0 : 2;  // --help, or a bad command line
  }
  if (paths.empty()) paths.push_back(LevelSet::DefaultDirectory().string());

  bool failed = false;
  std::vector<fs::path> files = CollectFiles(paths, err, failed);
  std::vector<LevelSet::Entry> entries;
  std::vector<std::vector<LevelProblem>> loadProblems;
  for (const fs::path& file : files) {
    // The entry is kept even when loading throws. That way the files after it hold their build
    // indices, and loadProblems stays in step with entries.
    LevelSet::Entry entry;
    entry.path = file;
    std::vector<LevelProblem> problems;
    try {
      entry.data = LevelData::Load(file);
    } catch (const engine::DataError& e) {
      entry.error = e.what();
      problems.push_back(
          {e.line() > 0 ? fmt::format("line {}, column {}", e.line(), e.column()) : e.field(),
           e.message()});
    }
    entries.push_back(std::move(entry));
    loadProblems.push_back(std::move(problems));
  }
  // The set's own warnings are reported below; keep the engine log quiet meanwhile.
  bool logEnabled = engine::Debug::logEnabled();
  engine::Debug::SetLogEnabled(false);
  LevelSet set(std::move(entries));
  // Puts back the saved setting rather than true, so a caller that had logging off keeps it off.
  engine::Debug::SetLogEnabled(logEnabled);

  std::vector<Report> reports;
  for (size_t i = 0; i < set.levels().size(); ++i) {
    Report r;
    // Index i pairs the set's level with the problems noted while loading, which relies on the set
    // holding its levels in the order they were passed in.
    r.entry = &set.levels()[i];
    r.problems = std::move(loadProblems[i]);
    if (r.entry->data) {
      for (LevelProblem& p : LevelCheck::Rules(*r.entry->data)) r.problems.push_back(std::move(p));
      // The solver runs only on a level that meets the rules. One that breaks them keeps solved
      // false, which is enough to make ok() false.
      if (r.problems.empty()) {
        r.solution = LevelSolver::Solve(*r.entry->data, limits);
        r.solved = true;
      }
    }
    // Adds to whatever CollectFiles left, so a missing path still fails the run when every level
    // passes.
    failed |= !r.ok();
    reports.push_back(std::move(r));
  }

  const LevelSceneLists& lists = set.sceneLists();
  // Pairs each scene list with its output name, so that the JSON and the text output share one
  // table. The pointers refer into set.
  const std::pair<const char*, const std::vector<int>*> named[] = {
      {"listLevelNormalIndex", &lists.listLevelNormalIndex},
      {"listLevelVerticalIndex", &lists.listLevelVerticalIndex},
      {"listLevelBossIndex", &lists.listLevelBossIndex},
      {"listLevelBonuslIndex", &lists.listLevelBonuslIndex},
      {"listLevelPrincesslIndex", &lists.listLevelPrincesslIndex},
      {"listLevelTreasureIndex", &lists.listLevelTreasureIndex},
  };
  if (json) {
    Json doc;
    doc["ok"] = !failed;
    Json levels = Json::array();
    for (const Report& r : reports) levels.push_back(ToJson(r));
    doc["levels"] = std::move(levels);
    doc["sceneCount"] = set.SceneCount();
    Json jl;
    for (const auto& [name, list] : named) jl[name] = *list;
    doc["lists"] = std::move(jl);
    doc["warnings"] = set.warnings();
    out << doc.dump(2) << "\n";
    return failed ? 1 : 0;
  }
  for (const Report& r : reports) PrintText(r, out, err);
  for (const auto& [name, list] : named)
    out << fmt::format("{}: [{}]\n", name, fmt::join(*list, ", "));
  for (const std::string& w : set.warnings()) err << "warning: " << w << "\n";
  // Counts failed levels only. If all levels pass but a path was bad, neither closing line is
  // printed: the error was reported earlier, and the exit code is still 1.
  int bad = static_cast<int>(
      std::count_if(reports.begin(), reports.end(), [](const Report& r) { return !r.ok(); }));
  if (bad > 0)
    err << fmt::format("level_check: {} of {} levels cannot be played as they stand\n", bad,
                       reports.size());
  else if (!failed)
    out << fmt::format("level_check: all {} levels are valid and winnable\n", reports.size());
  return failed ? 1 : 0;
}
