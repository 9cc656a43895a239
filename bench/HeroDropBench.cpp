#include <string>

#include <benchmark/benchmark.h>

#include "battle/LobbyManager.h"
#include "bench/LevelPlay.h"
#include "platform/core/Engine.h"

// An authored level played headless from the moment it is in play to its result, by its
// solver's winning drops made as a person makes them (the hero dragged onto each floor through
// the pointer, waiting between drops until the hero can be picked up again). The counter
// "gameSecondsPerSecond" is how much faster than real time the battle runs. Target: ≥ 2000.

namespace {

// The timed part, a function of its own so profiles can single it out.
[[gnu::noinline]] int PlayHeadless(engine::Engine& engine, LobbyManager& level,
                                   const LevelSolution& solution) {
  return bench_level::PlayByDrops(level, solution, [&] { engine.Step(bench_level::kFrame); });
}

void BM_PlayLevelByDrops(benchmark::State& state) {
  std::optional<bench_level::PlayableLevel> level = bench_level::Prepare(state);
  if (!level) return;
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Engine> engine = bench_level::Start(*level, state);
    if (!engine) break;
    LobbyManager* lm = LobbyManager::instance();
    state.ResumeTiming();

    const int frames = PlayHeadless(*engine, *lm, level->solution);
    const LevelResult result = lm->Result();
    gameSeconds = frames * bench_level::kFrame;

    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
    if (result != LevelResult::Win) {
      state.SkipWithError("the level was not won");
      break;
    }
  }
  state.counters["gameSeconds"] = gameSeconds;
  state.counters["gameSecondsPerSecond"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(level->name + ", target: >= 2000 game seconds per second");
}
// A short first level, and levels with many fights: enemies only, a vertical stack, a boss,
// and the two slowest to play (a princess level and a tall vertical stack).
BENCHMARK(BM_PlayLevelByDrops)
    ->Arg(2)
    ->Arg(23)
    ->Arg(43)
    ->Arg(44)
    ->Arg(21)
    ->Arg(33)
    ->Unit(benchmark::kMillisecond);

}  // namespace
