// How a level's cost grows with its size: generated levels of 1, 4, 16 and 64 enemy towers of
// two floors (one enemy each, every one weaker than the hero by then), written as level files
// and read as `--levels` reads them. Times the build (the scene's load and first frame), the
// headless play by the solver's drops, and each drawn frame at 540×960 with SDL's software
// renderer. Targets: cost linear in the towers; 64 towers build in under 8 ms, play at 4000×
// real time or more and draw with a median under 2 ms.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/LobbyManager.h"
#include "bench/LevelPlay.h"
#include "content/Boot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"

#ifdef QUORRA_WINDOW
#include "bench/SoftwareTarget.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/TextureCache.h"
#endif

namespace {

InteractableSpawner Enemy(int power) {
  InteractableSpawner s;
  s.InteractablePrefabs = "Enemy_Sword";
  s.Type = InteractableType::ENEMY;
  s.ArithmeticOperator = MathOperator::ADD;
  s.Position = 3;
  s.Power = power;
  return s;
}

// `towers` towers of two floors in a folder of their own, solved.
bench_level::PlayableLevel Generated(int towers) {
  LevelData level;
  level.file = "001.json";
  level.levelManagerData.gameplayType = GameplayType::ENEMIES;
  level.levelManagerData.towerType = TowerType::HORIZONTAL;
  level.levelManagerData.defaultPlayerPower = 5;
  for (int t = 0; t < towers; ++t) {
    D_Tower tower;
    tower.dictionary[0] = {Enemy(1 + t)};
    tower.dictionary[1] = {Enemy(2 + t)};
    level.listTowerData.push_back(tower);
  }
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorra-bench-towers-" + std::to_string(towers));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "001.json") << level.ToJson();
  LevelData read = LevelData::Load(folder / "001.json");
  LevelSolution solution = LevelSolver::Solve(read);
  return {"001.json", std::move(read), std::move(solution), folder};
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

// The level's scene loaded again in a game that has played it, and its first frame, in which
// the level manager builds the towers, their floors and fighters.
static void BM_BuildLevelOfTowers(benchmark::State& state) {
  const int towers = static_cast<int>(state.range(0));
  bench_level::PlayableLevel level = Generated(towers);
  double slowest = 0;
  for (auto _ : state) {
    std::unique_ptr<engine::Engine> played = bench_level::Start(level, state);
    if (!played) return;
    // Build the level again in the same engine, timing its loading frame alone.
    engine::Scene* scene = played->scenes().GetSceneAt(played->scenes().sceneCount() - 1);
    int index = scene->buildIndex();
    played->scenes().UnloadSceneAsync(scene);
    played->Step(bench_level::kFrame);
    auto start = std::chrono::steady_clock::now();
    played->scenes().LoadScene(index, engine::LoadSceneMode::Additive);
    played->Step(bench_level::kFrame);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["towers"] = towers;
  state.counters["worst_ms"] = slowest;
}
BENCHMARK(BM_BuildLevelOfTowers)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

static void BM_PlayLevelOfTowers(benchmark::State& state) {
  const int towers = static_cast<int>(state.range(0));
  bench_level::PlayableLevel level = Generated(towers);
  if (!level.solution.winnable) {
    state.SkipWithError("the generated level cannot be won");
    return;
  }
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    std::unique_ptr<engine::Engine> engine = bench_level::Start(level, state);
    if (!engine) return;
    auto start = std::chrono::steady_clock::now();
    int frames = bench_level::PlayByDrops(*LobbyManager::instance(), level.solution,
                                          [&] { engine->Step(bench_level::kFrame); });
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(wall.count());
    if (LobbyManager::instance()->Result() != LevelResult::Win) {
      state.SkipWithError("the generated level was not won");
      return;
    }
    gameSeconds += frames * bench_level::kFrame;
    wallSeconds += wall.count();
  }
  state.counters["towers"] = towers;
  state.counters["gameSecondsPerSecond"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_PlayLevelOfTowers)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

#ifdef QUORRA_WINDOW
static void BM_DrawLevelOfTowers(benchmark::State& state) {
  const int towers = static_cast<int>(state.range(0));
  bench_level::PlayableLevel level = Generated(towers);
  SoftwareTarget target;
  std::vector<double> frameMs;
  for (auto _ : state) {
    std::unique_ptr<engine::Engine> engine = bench_level::Start(level, state);
    if (!engine) return;
    engine::FrameRenderer frame(target.renderer);
    frame.backend().textures().SetPaintAhead(true);
    engine::TextureCache::PrepareEverySprite();
    frame.Render(*engine);
    frameMs.clear();
    bench_level::PlayByDrops(*LobbyManager::instance(), level.solution, [&] {
      engine->Step(bench_level::kFrame);
      auto start = std::chrono::steady_clock::now();
      frame.Render(*engine);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    });
    state.SetIterationTime(Median(frameMs) / 1000.0);
  }
  state.counters["towers"] = towers;
  state.counters["median_draw_ms"] = Median(frameMs);
  state.counters["max_draw_ms"] =
      frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
}
BENCHMARK(BM_DrawLevelOfTowers)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#endif
