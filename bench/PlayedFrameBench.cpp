// A level of the game played by its solver's drops while every frame is drawn with SDL's
// software renderer at the default window size (540×960): each frame is the game's step (logic,
// physics, animation) and its drawing, as the window build runs it. Reports the median, the
// 99th percentile and the slowest frame. Targets: median under 4 ms, no frame over 8.33 ms.
#ifdef QUORRA_WINDOW

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/LobbyManager.h"
#include "bench/LevelPlay.h"
#include "bench/SoftwareTarget.h"
#include "platform/core/Engine.h"
#include "platform/sdl/FrameRenderer.h"

namespace {

void BM_PlayedLevelFrameSoftware540x960(benchmark::State& state) {
  std::optional<bench_level::PlayableLevel> level = bench_level::Prepare(state);
  if (!level) return;
  SoftwareTarget target;
  std::vector<double> frameMs;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Engine> engine = bench_level::Start(*level, state);
    if (!engine) break;
    engine::FrameRenderer frame(target.renderer);
    frame.Render(*engine);  // warm the text and sprite caches, as a running game has them
    frameMs.clear();
    state.ResumeTiming();
    bench_level::PlayByDrops(*LobbyManager::instance(), level->solution, [&] {
      auto start = std::chrono::steady_clock::now();
      engine->Step(bench_level::kFrame);
      frame.Render(*engine);
      benchmark::DoNotOptimize(target.surface->pixels);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    });
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  if (frameMs.empty()) return;
  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  state.counters["frames"] = static_cast<double>(sorted.size());
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  state.counters["max_ms"] = sorted.back();
  state.SetLabel(level->name + ", targets: median < 4 ms, max < 8.33 ms");
}
// A short level, a vertical stack full of fighters, and a boss.
BENCHMARK(BM_PlayedLevelFrameSoftware540x960)
    ->Arg(2)
    ->Arg(43)
    ->Arg(44)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // QUORRA_WINDOW
