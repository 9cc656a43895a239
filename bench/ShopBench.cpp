// The skin shop: opening it from the lobby with every card built (all four tabs' cards
// re-initialised from the store), and a frame of the open shop as the window build runs it,
// the game's step and its drawing with SDL's software renderer at 540×960. Targets: opening
// under 5 ms; a shop frame's median under 2 ms. QUORRA_SCREENSHOT_DIR=dir saves the frame.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/Boot.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "customisation/ShopCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "ui/UiMainLobby.h"
#include "ui/framework/UiController.h"

#ifdef QUORRA_WINDOW
#include "bench/SoftwareTarget.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/Screenshot.h"
#endif

namespace {

constexpr double kFrame = 1.0 / 60.0;

double ProcessCpuMs() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(r.ru_utime) + ms(r.ru_stime);
}

// The headless game in its lobby, the shop configured; null when it never got there.
std::unique_ptr<engine::Engine> Lobby(benchmark::State& state) {
  engine::Debug::SetLogEnabled(false);
  engine::PlayerPrefs::Use(nullptr);
  auto engine = std::make_unique<engine::Engine>();
  BootGame(*engine, DefaultBootContent("", false));
  for (int i = 0; i < 600; ++i) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->GameStateController()->CurrentGameState() == GameState::WAIT &&
        gm->UiController()->UiMainLobby() && gm->UiController()->UiMainLobby()->IsShow())
      break;
    engine->Step(kFrame);
  }
  engine->Advance(7.0);  // past the loading screen, which fades once its bar is full
  ShopCharacter* shop =
      GameManager::Instance() ? GameManager::Instance()->UiController()->ShopCharacter() : nullptr;
  if (!shop || !shop->ActiveContent()) {
    state.SkipWithError("the lobby and its shop never came up");
    return nullptr;
  }
  return engine;
}

ShopCharacter* Shop() { return GameManager::Instance()->UiController()->ShopCharacter(); }

void BM_OpenShop(benchmark::State& state) {
  std::unique_ptr<engine::Engine> engine = Lobby(state);
  if (!engine) return;
  UiMainLobby* lobby = GameManager::Instance()->UiController()->UiMainLobby();
  for (auto _ : state) {
    lobby->OnClickShopSkin();  // as the lobby's shop button does
    benchmark::DoNotOptimize(Shop()->IsShow());
    state.PauseTiming();
    Shop()->OnBackPressed();
    engine->Step(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMicrosecond);

#ifdef QUORRA_WINDOW
// Argument 1: the shop open; 0: the lobby it opens from, for comparison.
void BM_ShopFrameSoftware540x960(benchmark::State& state) {
  std::unique_ptr<engine::Engine> engine = Lobby(state);
  if (!engine) return;
  if (state.range(0)) GameManager::Instance()->UiController()->UiMainLobby()->OnClickShopSkin();
  SoftwareTarget target;
  engine::FrameRenderer frame(target.renderer);
  for (int i = 0; i < 90; ++i) {  // the camera glides down to the shop's view
    engine->Step(kFrame);
    frame.Render(*engine);
  }
  if (const char* dir = std::getenv("QUORRA_SCREENSHOT_DIR"))
    engine::SaveRendererPng(
        target.renderer,
        (std::filesystem::path(dir) / (state.range(0) ? "shop-frame.png" : "shop-lobby-frame.png"))
            .string());
  std::vector<double> ms;
  double stepMs = 0.0;
  const double cpu0 = ProcessCpuMs();
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine->Step(kFrame);
    const auto t1 = Clock::now();
    frame.Render(*engine);
    benchmark::DoNotOptimize(target.surface->pixels);
    const auto t2 = Clock::now();
    stepMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
  }
  state.counters["step_ms_mean"] = ms.empty() ? 0.0 : stepMs / ms.size();
  // The processor time of every thread (the rasteriser's workers too) per frame: what the
  // frame costs whatever else the machine is running.
  state.counters["cpu_ms_per_frame"] = ms.empty() ? 0.0 : (ProcessCpuMs() - cpu0) / ms.size();
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
  }
}
BENCHMARK(BM_ShopFrameSoftware540x960)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
#endif

}  // namespace
