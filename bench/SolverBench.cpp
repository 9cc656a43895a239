#include <benchmark/benchmark.h>

#include "battle/LevelSet.h"
#include "platform/core/Log.h"
#include "battle/LevelCheck.h"
#include "tools/level_check/LevelSolver.h"

namespace {

std::vector<LevelData> AuthoredLevels() {
  LevelSet set = LevelSet::FromDirectory(LevelSet::DefaultDirectory());
  std::vector<LevelData> levels;
  // An entry without data is left out, so the "levels" counter can be lower than the number of
  // entries in the set.
  for (const LevelSet::Entry& e : set.levels())
    if (e.data) levels.push_back(*e.data);
  return levels;
}

}  // namespace

// Checking and solving every authored level, as level_check does after loading them.
// Target: under 2 s for the whole set.
static void BM_SolveAuthoredLevels(benchmark::State& state) {
  std::vector<LevelData> levels = AuthoredLevels();
  if (levels.empty()) {
    state.SkipWithError("no authored levels found");
    return;
  }
  size_t states = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the states of one walk over the set however many
    // iterations run.
    states = 0;
    for (const LevelData& level : levels) {
      benchmark::DoNotOptimize(LevelCheck::Rules(level));
      LevelSolution solution = LevelSolver::Solve(level);
      states += solution.states;
      benchmark::DoNotOptimize(solution);
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["states"] = static_cast<double>(states);
  state.SetLabel("target: < 2 s for the whole set");
}
BENCHMARK(BM_SolveAuthoredLevels)->Unit(benchmark::kMillisecond);

// The hardest authored level alone: the one with the most play states.
static void BM_SolveLargestLevel(benchmark::State& state) {
  std::vector<LevelData> levels = AuthoredLevels();
  if (levels.empty()) {
    state.SkipWithError("no authored levels found");
    return;
  }
  size_t best = 0;
  size_t bestStates = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    size_t s = LevelSolver::Solve(levels[i]).states;
    // The strict comparison keeps the first of equal levels, and index 0 stands if no level
    // reports a state.
    if (s > bestStates) best = i, bestStates = s;
  }
  for (auto _ : state) benchmark::DoNotOptimize(LevelSolver::Solve(levels[best]));
  state.counters["states"] = static_cast<double>(bestStates);
  state.SetLabel(levels[best].file);
}
BENCHMARK(BM_SolveLargestLevel)->Unit(benchmark::kMillisecond);

// One tower of N alike floors (an enemy each) before a last tower the hero beats only after all
// of them: every order wins, so a search that tells floors apart by place meets 2^N states.
// Target: 64 floors in under 1 s and 100 MB.
static void BM_SolveTallTower(benchmark::State& state) {
  const int floors = static_cast<int>(state.range(0));
  LevelData level;
  level.file = "tall.json";
  level.levelManagerData.gameplayType = GameplayType::ENEMIES;
  level.levelManagerData.defaultPlayerPower = 2;
  D_Tower tall, last;
  for (int f = 0; f < floors; ++f) {
    InteractableSpawner s;
    s.InteractablePrefabs = "Enemy_Sword";
    s.Position = 3;
    s.Power = 1;
    tall.dictionary[f] = {s};
  }
  InteractableSpawner boss;
  boss.InteractablePrefabs = "Enemy_Sword";
  boss.Position = 3;
  boss.Power = floors + 1;
  last.dictionary[0] = {boss};
  level.listTowerData = {tall, last};
  LevelSolution solution;
  for (auto _ : state) {
    solution = LevelSolver::Solve(level);
    benchmark::DoNotOptimize(solution);
  }
  if (!solution.winnable) state.SkipWithError("the tall tower should be winnable");
  state.counters["states"] = static_cast<double>(solution.states);
}
BENCHMARK(BM_SolveTallTower)->Arg(16)->Arg(18)->Arg(64)->Unit(benchmark::kMillisecond);
