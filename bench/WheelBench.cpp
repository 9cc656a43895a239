#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/Boot.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "customisation/LuckyWheel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "ui/framework/UiController.h"

#ifdef QUORRA_WINDOW
#include "bench/SoftwareTarget.h"
#include "platform/sdl/FrameRenderer.h"
#endif

// The lucky wheel over the booted lobby: opening it (its eight slot displays and the free-spin
// clock read from the store; target ≤ 2 ms), and, in the window build, a frame of the game
// stepped and drawn with SDL's software renderer while the wheel turns (target: median ≤ 2 ms of
// the thread's CPU time).

namespace {

// This thread's CPU time: the machine is shared, and wall time would count the other
// processes' turns on the core.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

LuckyWheel* BootToWheel(engine::Engine& engine) {
  engine::Debug::SetLogEnabled(false);
  engine::PlayerPrefs::Use(nullptr);
  BootGame(engine, DefaultBootContent("", false));
  for (int frames = 0; frames < 600; ++frames) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->GameStateController()->CurrentGameState() == GameState::WAIT &&
        engine.scenes().sceneCount() == 2)
      break;
    engine.Step(1.0 / 60.0);
  }
  GameManager* gm = GameManager::Instance();
  return gm && gm->UiController() ? gm->UiController()->LuckyWheel() : nullptr;
}

void BM_OpenLuckyWheel(benchmark::State& state) {
  engine::Engine engine;
  LuckyWheel* wheel = BootToWheel(engine);
  if (!wheel) {
    state.SkipWithError("no lucky wheel in the master scene");
    return;
  }
  for (auto _ : state) {
    wheel->Show(true, true);
    state.PauseTiming();
    wheel->Show(false, true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLuckyWheel)->Unit(benchmark::kMicrosecond);

#ifdef QUORRA_WINDOW
void BM_SpinningWheelFrameSoftware540x960(benchmark::State& state) {
  engine::Engine engine;
  LuckyWheel* wheel = BootToWheel(engine);
  if (!wheel) {
    state.SkipWithError("no lucky wheel in the master scene");
    return;
  }
  wheel->Show(true, true);
  SoftwareTarget target;
  engine::FrameRenderer frame(target.renderer);
  frame.Render(engine);  // warm the text and sprite caches, as a running game has them
  std::vector<double> ms;
  for (auto _ : state) {
    if (!wheel->isRotating) wheel->StartRotateWheel(false);
    const double start = ThreadSeconds();
    engine.Step(1.0 / 60.0);
    frame.Render(engine);
    benchmark::DoNotOptimize(target.surface->pixels);
    const double took = ThreadSeconds() - start;
    state.SetIterationTime(took);
    ms.push_back(took * 1000.0);
  }
  if (!ms.empty()) {
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
  }
}
BENCHMARK(BM_SpinningWheelFrameSoftware540x960)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
