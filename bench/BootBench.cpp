#include <benchmark/benchmark.h>

#include "content/Boot.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"

// The headless game from nothing to WAIT with the lobby over the master scene: a fresh engine
// and settings store, the authored levels read from data/levels, the templates and the build
// list registered, then frames until the lobby is in. Target: under 150 ms.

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

}  // namespace
