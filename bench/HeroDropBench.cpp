#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "battle/Floor.h"
#include "battle/LevelData.h"
#include "battle/LevelSet.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "battle/PlayerControllerDrag.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "content/Boot.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "tools/level_check/LevelSolver.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

// An authored level played headless from the moment it is in play to its result, by its
// solver's winning drops made as a person makes them (the hero dragged onto each floor through
// the pointer, waiting between drops until the hero can be picked up again). The counter
// "gameSecondsPerSecond" is how much faster than real time the battle runs. Target: ≥ 2000.

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path OneLevelFolder(const std::filesystem::path& file) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorra-bench-" + file.stem().string());
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(file, dir / file.filename(),
                             std::filesystem::copy_options::overwrite_existing);
  return dir;
}

GameState StateOf() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->GameStateController() ? gm->GameStateController()->CurrentGameState()
                                         : GameState::WAIT;
}

// Steps until `ready` holds (at most `limit` frames); the frames stepped.
template <class Ready>
int StepUntil(engine::Engine& engine, Ready ready, int limit) {
  int frames = 0;
  while (!ready() && frames < limit) {
    engine.Step(kFrame);
    ++frames;
  }
  return frames;
}

// The timed part: the solution's drops, each made once the hero can be taken and its floor
// shows, then the frames until the result. Returns the frames stepped.
[[gnu::noinline]] int PlayByDrops(engine::Engine& engine, LobbyManager& level,
                                  const LevelSolution& solution) {
  int frames = 0;
  PlayerController& hero = *level.PlayerController();
  auto step = [&] {
    engine.Step(kFrame);
    ++frames;
  };
  for (const LevelSolution::Step& drop : solution.line) {
    // Ready twice running: a tower cleared by the last fight moves on the frame after.
    int ready = 0;
    for (int i = 0; i < 600 && ready < 2 && level.Result() == LevelResult::NotDecided; ++i) {
      Tower* tower = level.CurrentTower();
      bool open = tower && drop.floor < static_cast<int>(tower->listFloors.size()) &&
                  tower->listFloors[drop.floor] && !tower->listFloors[drop.floor]->IsLock();
      ready = hero.controllable() && open ? ready + 1 : 0;
      if (ready < 2) step();
    }
    // The camera may still be gliding to a new tower: wait until the floor shows.
    engine::Camera* camera = engine::Camera::main();
    for (int i = 0; i < 600 && camera && ready == 2; ++i) {
      Tower* tower = level.CurrentTower();
      if (!tower || drop.floor >= static_cast<int>(tower->listFloors.size()) ||
          !tower->listFloors[drop.floor])
        break;
      HeroDrag::Result r =
          HeroDrag::Run(hero, *tower->listFloors[drop.floor]->gameObject(), *camera, step);
      if (r.outcome != HeroDrag::Outcome::OffScreen) break;
      step();
    }
  }
  for (int i = 0; i < 1200 && level.Result() == LevelResult::NotDecided; ++i) step();
  return frames;
}

void BM_PlayLevelByDrops(benchmark::State& state) {
  engine::Debug::SetLogEnabled(false);
  const std::string name = std::to_string(1000 + state.range(0)).substr(1) + ".json";
  const std::filesystem::path file = LevelSet::DefaultDirectory() / name;
  std::optional<LevelData> level = LevelData::TryLoad(file);
  if (!level) {
    state.SkipWithError(("cannot read " + file.string()).c_str());
    return;
  }
  const LevelSolution solution = LevelSolver::Solve(*level);
  const std::filesystem::path folder = OneLevelFolder(file);
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::PlayerPrefs::Use(nullptr);
    auto engine = std::make_unique<engine::Engine>();
    BootGame(*engine, DefaultBootContent(folder.string(), false));
    StepUntil(
        *engine, [] { return StateOf() == GameState::WAIT && GameManager::Instance(); }, 600);
    GameManager::Instance()->LoadLevel();
    StepUntil(
        *engine, [] { return StateOf() == GameState::IN_GAME; }, 1200);
    // The shortcut past the lobby leaves its screen up, and (with a fresh progress record) its
    // scene under the level, whose manager keeps gliding the camera to the lobby's height; a
    // player going through the lobby would have neither.
    if (UiMainLobby* lobby = GameManager::Instance()->UiController()->UiMainLobby())
      lobby->Show(false, false);
    if (engine::Scene* lobbyScene = engine->scenes().GetSceneByBuildIndex(kLobbySceneIndex))
      engine->scenes().UnloadSceneAsync(lobbyScene);
    engine->Step(kFrame);
    LobbyManager* lm = LobbyManager::instance();
    if (!lm || !lm->PlayerController()) {
      state.SkipWithError("the level never came into play");
      break;
    }
    state.ResumeTiming();

    const int frames = PlayByDrops(*engine, *lm, solution);
    const LevelResult result = lm->Result();
    gameSeconds = frames * kFrame;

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
  state.SetLabel(name + ", target: >= 2000 game seconds per second");
}
// A short first level, and levels with many fights: enemies only, a vertical stack, a boss.
BENCHMARK(BM_PlayLevelByDrops)->Arg(2)->Arg(23)->Arg(43)->Arg(44)->Unit(benchmark::kMillisecond);

}  // namespace
