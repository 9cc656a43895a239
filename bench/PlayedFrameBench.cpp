// A level of the game played by its solver's drops while every frame is drawn with SDL's
// software renderer at the default window size (540×960): each frame is the game's step (logic,
// physics, animation) and its drawing, as the window build runs it. Reports the median, the
// 99th percentile and the slowest frame. Targets: median under 4 ms, no frame over 8.33 ms.
#ifdef QUORRA_WINDOW

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/LobbyManager.h"
#include "bench/LevelPlay.h"
#include "bench/SoftwareTarget.h"
#include "platform/core/Engine.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/TextureCache.h"

namespace {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_PlayedLevelFrameSoftware540x960(benchmark::State& state) {
  std::optional<bench_level::PlayableLevel> level = bench_level::Prepare(state);
  if (!level) return;
  SoftwareTarget target;
  std::vector<double> frameMs, frameCpuMs;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Engine> engine = bench_level::Start(*level, state);
    if (!engine) break;
    engine::FrameRenderer frame(target.renderer);
    // As the window draws: sprites painted ahead on the worker, never waited for.
    frame.backend().textures().SetPaintAhead(true);
    engine::TextureCache::PrepareEverySprite();
    frame.Render(*engine);  // the level's first frame, as the window draws it after loading
    frameMs.clear();
    frameCpuMs.clear();
    state.ResumeTiming();
    bench_level::PlayByDrops(*LobbyManager::instance(), level->solution, [&] {
      auto start = std::chrono::steady_clock::now();
      double cpuStart = ThreadCpuMs();
      engine->Step(bench_level::kFrame);
      frame.Render(*engine);
      benchmark::DoNotOptimize(target.surface->pixels);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      frameCpuMs.push_back(ThreadCpuMs() - cpuStart);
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
  // The slowest frame in this thread's processor time: what a frame asked of the main thread,
  // whatever else the machine ran meanwhile (the drawing's workers are not in it).
  state.counters["max_cpu_ms"] = *std::max_element(frameCpuMs.begin(), frameCpuMs.end());
  state.SetLabel(level->name + ", targets: median < 4 ms, max < 8.33 ms");
}
// Every authored level, the first one included (in order, as a player meets them: sprites
// painted for one level are there for the next, as in a running game).
BENCHMARK(BM_PlayedLevelFrameSoftware540x960)
    ->DenseRange(1, 44)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // QUORRA_WINDOW
