#include <benchmark/benchmark.h>

#include "battle/LevelSet.h"
#include "platform/core/Log.h"
#include "battle/LevelCheck.h"
#include "tools/level_check/LevelSolver.h"

namespace {

std::vector<LevelData> AuthoredLevels() {
  LevelSet set = LevelSet::FromDirectory(LevelSet::DefaultDirectory());
  std::vector<LevelData> levels;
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
    if (s > bestStates) best = i, bestStates = s;
  }
  for (auto _ : state) benchmark::DoNotOptimize(LevelSolver::Solve(levels[best]));
  state.counters["states"] = static_cast<double>(bestStates);
  state.SetLabel(levels[best].file);
}
BENCHMARK(BM_SolveLargestLevel)->Unit(benchmark::kMillisecond);
