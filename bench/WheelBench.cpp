#include <algorithm>
#include <chrono>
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
#include "ui/UiMainLobby.h"
#include "ui/framework/UiController.h"

#ifdef QUORRA_WINDOW
#include "bench/SoftwareTarget.h"
#include "platform/sdl/FrameRenderer.h"
#endif

// The lucky wheel over the booted lobby: opening it (its eight slot displays and the free-spin
// clock read from the store; target ≤ 2 ms), and, in the window build, a frame of the game
// stepped and drawn with SDL's software renderer while the wheel turns (target: median ≤ 2 ms).
// Wall time: run it on a quiet machine.

namespace {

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
// Frames of the lobby, with the wheel turning over it (range 1) or not (range 0, the baseline
// of what the wheel covers).
void BM_SpinningWheelFrameSoftware540x960(benchmark::State& state) {
  engine::Engine engine;
  LuckyWheel* wheel = BootToWheel(engine);
  if (!wheel) {
    state.SkipWithError("no lucky wheel in the master scene");
    return;
  }
  const bool open = state.range(0) != 0;
  // As the lobby's Spin button opens it: the lobby screen closes first.
  if (open) GameManager::Instance()->UiController()->UiMainLobby()->OnClickBtnSpin();
  if (open != wheel->IsShow()) state.SkipWithError("the Spin button did not open the wheel");
  SoftwareTarget target;
  engine::FrameRenderer frame(target.renderer);
  frame.Render(engine);  // warm the text and sprite caches, as a running game has them
  std::vector<double> ms;
  for (auto _ : state) {
    if (open && !wheel->isRotating) wheel->StartRotateWheel(false);
    const auto start = std::chrono::steady_clock::now();
    engine.Step(1.0 / 60.0);
    frame.Render(engine);
    benchmark::DoNotOptimize(target.surface->pixels);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000.0);
  }
  if (!ms.empty()) {
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
  }
  state.SetLabel(open ? "wheel turning, target: median <= 2 ms" : "lobby alone");
}
BENCHMARK(BM_SpinningWheelFrameSoftware540x960)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
