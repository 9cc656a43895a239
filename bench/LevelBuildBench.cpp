#include <benchmark/benchmark.h>

#include "battle/LevelData.h"
#include "content/boss/BossTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/hero/HeroTemplates.h"
#include "content/items/ItemTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelTemplates.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/LevelManager.h"

namespace {

struct QuietHost : ILevelHost {
  void RegisterLevelManager(LevelManager*) override {}
  void DelayedEndgame(LevelResult, float) override {}
};

InteractableSpawner Spawn(const char* prefab, int slot, int power, MathOperator op,
                          InteractableType type) {
  InteractableSpawner s;
  s.InteractablePrefabs = prefab;
  s.Position = slot;
  s.Power = power;
  s.ArithmeticOperator = op;
  s.Type = type;
  return s;
}

// Five enemy towers of three floors, each floor an enemy with a trap or a pick-up beside it,
// a key under a locked floor in the first tower, and the boss past the last one.
LevelData FiveTowerLevel() {
  LevelData level;
  level.file = "bench.json";
  level.levelManagerData.gameplayType = GameplayType::BOSS;
  level.levelManagerData.defaultPlayerPower = 10;
  level.levelManagerData.bossPrefab = "Boss";
  level.levelManagerData.bossPower = 500;
  for (int t = 0; t < 5; ++t) {
    D_Tower tower;
    for (int f = 0; f < 3; ++f) {
      const int power = 5 + 10 * t + 3 * f;
      std::vector<InteractableSpawner>& floor = tower.dictionary[f];
      if (t == 0 && f == 0) {
        floor.push_back(Spawn("Key", 3, 0, MathOperator::ADD, InteractableType::KEYS));
        continue;
      }
      floor.push_back(Spawn(f % 2 ? "TrapSaw" : "Shield", 2, 2,
                            f % 2 ? MathOperator::SUB : MathOperator::ADD,
                            f % 2 ? InteractableType::TRAP : InteractableType::BUFF));
      floor.push_back(Spawn("Enemy_Sword", 3, power, MathOperator::ADD, InteractableType::ENEMY));
    }
    if (t == 0) tower.LockPos = 1;
    level.listTowerData.push_back(tower);
  }
  return level;
}

}  // namespace

// Loading a level scene and its first frame, in which the level manager builds the player's
// tower with the hero, five enemy towers with fifteen floors and their interactables, and the
// boss. Target: under 5 ms.
static void BM_BuildFiveTowerLevel(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::Debug::SetLogEnabled(false);
  RegisterLevelTemplates();
  RegisterHeroTemplates();
  RegisterEnemyTemplates();
  RegisterBossTemplates();
  RegisterItemTemplates();

  engine::Engine engine;
  QuietHost host;
  LevelManager::SetHost(&host);
  engine::GameObject* view = engine::GameObject::Create("Main Camera");
  view->SetTag("MainCamera");
  view->AddComponent<engine::Camera>();
  const LevelData level = FiveTowerLevel();
  engine.scenes().SetBuildList(
      {{"Level", [&level](engine::Scene& scene) { BuildLevelScene(scene, level); }}});

  size_t objects = 0;
  for (auto _ : state) {
    engine.scenes().LoadScene(0, engine::LoadSceneMode::Additive);
    engine.Step(1.0 / 60.0);
    state.PauseTiming();
    objects = engine.scenes().GetSceneByBuildIndex(0)->objects().size();
    engine.scenes().UnloadSceneAsync(0);
    engine.Step(1.0 / 60.0);
    engine::Debug::ClearCaptured();
    state.ResumeTiming();
  }
  LevelManager::SetHost(nullptr);
  state.counters["objects"] = static_cast<double>(objects);
  state.SetLabel("target: < 5 ms");
}
BENCHMARK(BM_BuildFiveTowerLevel)->Unit(benchmark::kMillisecond);
