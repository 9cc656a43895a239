#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "BattleTestDoubles.h"
#include "LevelDataTestBuilder.h"
#include "battle/BossController.h"
#include "battle/Floor.h"
#include "battle/Key.h"
#include "battle/LevelData.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelTemplates.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/LevelManager.h"

// Level scenes built from level data with stand-ins on the floors, so that a test decides when
// an interactable is met or gone.
namespace battlescene {

// Stands where an enemy, trap, buff or chest would, and only counts what is asked of it.
struct FakeInteractable : CountingInteractable {
  // Leaves its floor as a dead enemy or a used item would.
  void Leave() {
    if (::Floor* f = floor.get()) f->RemoveFromList(this);
  }
};

inline constexpr char kThing[] = "Test/Thing";
inline constexpr char kKey[] = "Test/Key";
inline constexpr char kHero[] = "Test/Hero";
inline constexpr char kBoss[] = "Test/Boss";

inline void RegisterTestTemplates() {
  RegisterLevelTemplates();
  engine::Prefabs::Register(kThing, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Thing", parent);
    go->AddComponent<FakeInteractable>();
    return go;
  });
  engine::Prefabs::Register(kKey, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Key", parent);
    go->AddComponent<Key>();
    return go;
  });
  engine::Prefabs::Register(kHero, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Hero", parent);
    go->AddComponent<PlayerController>();
    return go;
  });
  engine::Prefabs::Register(kBoss, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Boss", parent);
    go->AddComponent<BossController>();
    return go;
  });
}

// The level with every key played by a real Key and everything else by a stand-in.
inline LevelData WithStandIns(LevelData level) {
  for (D_Tower& tower : level.listTowerData)
    for (auto& [key, spawners] : tower.dictionary)
      for (InteractableSpawner& s : spawners)
        s.InteractablePrefabs = s.Type == InteractableType::KEYS ? kKey : kThing;
  if (!level.levelManagerData.bossPrefab.empty()) level.levelManagerData.bossPrefab = kBoss;
  return level;
}

using FakeHost = RecordingLevelHost;

// A level scene on its own: a main camera, the level manager with the level's data and a hero
// that is only a PlayerController; no game manager.
struct LevelScene {
  engine::Engine engine;
  FakeHost host;
  engine::Ref<engine::Camera> camera;

  explicit LevelScene(const LevelData& level, glm::vec3 anchor = glm::vec3(0.0f)) {
    engine::PlayerPrefs::Use(nullptr);
    engine::Random::InitState(1);
    engine::Debug::ClearCaptured();
    RegisterTestTemplates();
    LevelManager::SetHost(&host);

    camera = CreateMainCamera();

    LevelData data = WithStandIns(level);
    engine.scenes().SetBuildList(
        {{"Level", [data](engine::Scene& s) { BuildLevelScene(s, data); }}});
    engine.scenes().LoadScene(0, engine::LoadSceneMode::Additive);
    lm().playerPrefab = kHero;
    lm().originalTower->transform()->SetPosition(anchor);
    Frames(1);
  }
  ~LevelScene() { LevelManager::SetHost(nullptr); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
  }
  void Seconds(double s) { engine.Advance(s); }

  LobbyManager& lm() { return *LobbyManager::instance(); }
  Tower& tower(size_t i) { return *lm().ListTower().at(i); }
  ::Floor& floor(size_t towerIndex, size_t floorIndex) {
    return *tower(towerIndex).listFloors.at(floorIndex).get();
  }
  PlayerController& hero() { return *lm().PlayerController(); }
  engine::Scene* levelScene() { return engine.scenes().GetSceneByBuildIndex(0); }
};

// The stand-ins on a floor, in its list order.
inline std::vector<FakeInteractable*> StandIns(const ::Floor& floor) {
  std::vector<FakeInteractable*> out;
  for (const Interactable& record : floor.Interactables())
    if (auto* fake = dynamic_cast<FakeInteractable*>(record.interactable())) out.push_back(fake);
  return out;
}

// Empties a floor as if the hero had met everything on it.
inline void Clear(::Floor& floor) {
  for (FakeInteractable* fake : StandIns(floor)) fake->Leave();
}

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what,
                       float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace battlescene
