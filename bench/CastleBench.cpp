// The castle scene loaded from a stored castle with both towers full of girls and customers
// (target: at most 10 ms from the load request to the castle's first frame), and, in the window
// build, castle frames drawn with SDL's software renderer at 540×960 while everything moves:
// girls and customers dancing, coins earned and flying, the hero dragged over the rooms, a
// tower switch (targets: median at most 2 ms, no frame over 8.33 ms).

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "castle/BrothelManager.h"
#include "castle/UiCastle.h"
#include "content/Boot.h"
#include "content/scenes/CastleScene.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Input.h"
#include "ui/framework/UiController.h"

#ifdef QUORRA_WINDOW
#include "bench/SoftwareTarget.h"
#include "platform/sdl/FrameRenderer.h"
#endif

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kGirlSlots = 2;
constexpr int kCustomerSlots = 2;

std::string Key(const std::string& prefix, int t, int f, int p = -1) {
  return prefix + std::to_string(t) + std::to_string(f) + (p >= 0 ? std::to_string(p) : "");
}

// Both towers open and full; the first visit long done.
void StoreFullCastle() {
  using engine::PlayerPrefs;
  PlayerPrefs::SetInt("DataBrothel First time Brothel", 1);
  PlayerPrefs::SetInt("DataBrothel First time player Brothel", 1);
  PlayerPrefs::SetInt("DataBrothel unlock tower 0", 1);
  PlayerPrefs::SetInt("DataBrothel unlock tower 1", 1);
  PlayerPrefs::SetInt("DataBrothel girl quantity ", 5);
  for (int t = 0; t < kCastleTowerCount; ++t)
    for (int f = 0; f < kCastleRoomsPerTower; ++f) {
      PlayerPrefs::SetInt(Key("DataBrothel BrothelRoomUnlockType ", t, f), 0);
      PlayerPrefs::SetInt(Key("DataBrothel unlockRoom ", t, f), 1);
      for (int p = 0; p < kGirlSlots; ++p)
        PlayerPrefs::SetInt(Key("DataBrothel positionOccupied ", t, f, p), 1);
      for (int p = 0; p < kCustomerSlots; ++p) {
        PlayerPrefs::SetInt(Key("DataBrothel customer position", t, f, p), 1);
        PlayerPrefs::SetFloat(Key("DataBrothel customer time", t, f, p), 10.0f * f);
      }
    }
}

bool InLobby(engine::Engine& engine) {
  GameManager* gm = GameManager::Instance();
  return gm && gm->GameStateController()->CurrentGameState() == GameState::WAIT &&
         engine.scenes().sceneCount() == 2 && engine.scenes().GetSceneAt(1)->buildIndex() == 2;
}

// A fresh game in the lobby over a full stored castle.
std::unique_ptr<engine::Engine> Lobby(benchmark::State& state) {
  engine::Debug::SetLogEnabled(false);
  engine::PlayerPrefs::Use(nullptr);
  auto engine = std::make_unique<engine::Engine>();
  BootContent content = DefaultBootContent("", false);
  if (!content.error.empty()) {
    state.SkipWithError(content.error.c_str());
    return nullptr;
  }
  BootGame(*engine, content);
  StoreFullCastle();
  for (int i = 0; i < 600 && !InLobby(*engine); ++i) engine->Step(kFrame);
  if (!InLobby(*engine)) {
    state.SkipWithError("the lobby never came up");
    return nullptr;
  }
  return engine;
}

bool CastleStarted() {
  BrothelManager* m = BrothelManager::Instance();
  return m && m->ListBrothelTower().size() == 2 &&
         GameManager::Instance()->UiController()->UiCastle()->IsShow();
}

void BM_CastleLoadFromStore(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Engine> engine = Lobby(state);
    if (!engine) break;
    state.ResumeTiming();
    GameManager::Instance()->LoadCastle();
    frames = 0;
    while (!CastleStarted() && frames < 60) {
      engine->Step(kFrame);
      ++frames;
    }
    state.PauseTiming();
    if (!CastleStarted()) state.SkipWithError("the castle never started");
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.SetLabel("both towers full; target: at most 10 ms");
}
BENCHMARK(BM_CastleLoadFromStore)->Unit(benchmark::kMillisecond)->Iterations(20);

#ifdef QUORRA_WINDOW
void BM_CastleFrameSoftware540x960(benchmark::State& state) {
  SoftwareTarget target;
  std::vector<double> frameMs, stepMs;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Engine> engine = Lobby(state);
    if (!engine) break;
    GameManager::Instance()->LoadCastle();
    for (int i = 0; i < 120 && !CastleStarted(); ++i) engine->Step(kFrame);
    for (int i = 0; i < 90; ++i) engine->Step(kFrame);  // the transition's cover lifts
    engine::FrameRenderer frame(target.renderer);
    frame.Render(*engine);  // warm the text and sprite caches, as a running game has them
    frameMs.clear();
    stepMs.clear();
    state.ResumeTiming();
    const int frames = 900;
    for (int i = 0; i < frames; ++i) {
      // The hero is dragged up and down over the rooms for a while, then a tower switch.
      if (i == 30) engine::Input::PointerDown({540.0f, 300.0f});
      if (i > 30 && i < 400)
        engine::Input::PointerMove({540.0f, 300.0f + static_cast<float>((i * 7) % 1300)});
      if (i == 400) engine::Input::PointerUp({540.0f, 700.0f});
      if (i == 450) GameManager::Instance()->UiController()->UiCastle()->OnClickBtnNext();
      auto start = std::chrono::steady_clock::now();
      engine->Step(kFrame);
      auto stepped = std::chrono::steady_clock::now();
      frame.Render(*engine);
      stepMs.push_back(std::chrono::duration<double, std::milli>(stepped - start).count());
      benchmark::DoNotOptimize(target.surface->pixels);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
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
  std::sort(stepMs.begin(), stepMs.end());
  state.counters["step_median_ms"] = stepMs[stepMs.size() / 2];
  state.SetLabel("targets: median at most 2 ms, max at most 8.33 ms");
}
BENCHMARK(BM_CastleFrameSoftware540x960)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
