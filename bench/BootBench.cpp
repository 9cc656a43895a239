#include <benchmark/benchmark.h>

#include "content/Boot.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/driver/DriverProcess.h"

// The headless game from nothing to WAIT with the lobby over the master scene: a fresh engine
// and settings store, the authored levels read from data/levels, the templates and the build
// list registered, then frames until the lobby is in. Target: under 150 ms. In process, what is
// made once per process (the sound library) is paid only by the first run: BM_ColdStartToLobby
// times a real cold start, the game binary started afresh until its driver reports the lobby
// (headless; the window on SDL's dummy video driver, with its dummy audio driver and with the
// machine's own audio, which SDL probes driver by driver).

namespace {

bool LobbyReady(engine::Engine& engine) {
  GameManager* gm = GameManager::Instance();
  engine::SceneManager& scenes = engine.scenes();
  return gm && gm->GameStateController()->CurrentGameState() == GameState::WAIT &&
         scenes.sceneCount() == 2 && scenes.GetSceneAt(0)->buildIndex() == 1 &&
         scenes.GetSceneAt(1)->buildIndex() == 2;
}

void BM_BootToLobby(benchmark::State& state) {
  engine::Debug::SetLogEnabled(false);
  int frames = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::Use(nullptr);
    engine::Engine engine;
    BootGame(engine, DefaultBootContent("", false));
    frames = 0;
    while (!LobbyReady(engine) && frames < 600) {
      engine.Step(1.0 / 60.0);
      ++frames;
    }
    if (!LobbyReady(engine)) state.SkipWithError("the lobby never came up");
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond);

void BM_ColdStartToLobby(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  const bool machineAudio = state.range(0) == 2;
  int frames = 0;
  for (auto _ : state) {
    DriverProcess game({}, "", window, machineAudio);
    frames = 0;
    bool ready = false;
    for (; frames < 600; ++frames) {
      DriverProcess::Json s = game.Cmd("state");
      if (s.is_null()) break;
      const DriverProcess::Json& scenes = s["scenes"];
      if (s["gameState"] == "WAIT" && scenes.size() == 2 && scenes[0] == 1 && scenes[1] == 2) {
        ready = true;
        break;
      }
      game.Cmd("step", {{"frames", 1}});
    }
    state.PauseTiming();
    if (!ready) {
      state.SkipWithError("the lobby never came up");
      return;
    }
    game.Cmd("quit");
    game.Wait();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.SetLabel(machineAudio ? "window (dummy video, the machine's audio)"
                 : window     ? "window (dummy video and audio)"
                              : "headless");
}
BENCHMARK(BM_ColdStartToLobby)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
