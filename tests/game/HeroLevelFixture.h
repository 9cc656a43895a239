#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "BattleTestDoubles.h"
#include "LevelDataTestBuilder.h"
#include "battle/BattleLevel.h"
#include "battle/BossController.h"
#include "battle/Enemy.h"
#include "battle/Floor.h"
#include "battle/LevelData.h"
#include "battle/PlayerController.h"
#include "battle/PlayerFloor.h"
#include "battle/RagdollTrigger.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "content/boss/BossTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/hero/HeroTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Input.h"
#include "progress/LevelManager.h"

// A level scene played by the real hero, enemies and boss on the real floors, with no game
// manager: the test stands in for the in-game state (it lets the hero be played, and starts the
// boss fight) and reads the level's result from the level manager.
namespace herolevel {

// Stands on a floor as a chest or the princess would and counts the hero's arrivals.
struct Goal : CountingInteractable {
  Goal() { type = ::InteractableType::TREASURE; }
};

inline constexpr char kGoal[] = "Test/Goal";

inline InteractableSpawner GoalSpawn(InteractableType type) {
  InteractableSpawner s;
  s.InteractablePrefabs = kGoal;
  s.Type = type;
  return s;
}

using RecordingHost = RecordingLevelHost;

inline void ExpectNearPosition(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_LT(glm::length(actual - expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") against (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

class HeroLevel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterLevelTemplates();
    RegisterHeroTemplates();
    RegisterEnemyTemplates();
    RegisterBossTemplates();
    engine::Prefabs::Register(kGoal, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Goal", parent);
      go->AddComponent<Goal>();
      return go;
    });
  }

  HeroLevel() {
    engine::PlayerPrefs::Use(nullptr);
    engine::Debug::SetLogEnabled(false);
    LevelManager::SetHost(&host);
    Fresh();
  }
  ~HeroLevel() override {
    world.reset();
    LevelManager::SetHost(nullptr);
  }

  // A new, empty world with only the main camera (tables of whole levels start each row here).
  void Fresh() {
    world.reset();
    host.endings.clear();
    world = std::make_unique<engine::Engine>();
    engine::Random::InitState(7);
    engine::Debug::ClearCaptured();
    camera = CreateMainCamera();
  }

  // Builds the level and lets it start; the hero is in play.
  void Load(const LevelData& level) {
    world->scenes().SetBuildList(
        {{"Level", [level](engine::Scene& s) { BuildLevelScene(s, level); }}});
    world->scenes().LoadScene(0, engine::LoadSceneMode::Additive);
    Frames(2);
    hero().SetIsIngame(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
  }
  void Seconds(double s) { world->Advance(s); }

  BattleLevel& lm() { return *BattleLevel::instance(); }
  PlayerController& hero() { return *lm().PlayerController(); }
  Tower& tower(size_t i = 0) { return *lm().ListTower().at(i); }
  ::Floor& floor(size_t index, size_t towerIndex = 0) {
    return *tower(towerIndex).listFloors.at(index).get();
  }
  // The interactable standing first on a floor, as its component type.
  template <class T>
  T* first(::Floor& f) {
    return f.Interactables().empty() ? nullptr
                                     : dynamic_cast<T*>(f.Interactables().front().interactable());
  }
  std::string state() {
    engine::Animator* a = hero().Animator();
    return a ? a->GetCurrentAnimatorStateInfo(0).name : "";
  }
  // The level's result once the level manager has taken it.
  LevelResult result() { return lm().Result(); }

  glm::vec2 Screen(glm::vec3 world) {
    glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A person's drag: press on the hero's chest, move there over several frames, release.
  void Drag(glm::vec3 toWorld, int steps = 12) {
    glm::vec2 from = Screen(hero().transform()->position() + glm::vec3(0, 1.3f, 0));
    glm::vec2 to = Screen(toWorld);
    engine::Input::PointerDown(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      Frames(1);
    }
    engine::Input::PointerUp(to);
    Frames(1);
  }
  static glm::vec3 Middle(engine::Component& floor) {
    return floor.transform()->position() + glm::vec3(0, Floor::kHeight * 0.5f, 0);
  }
  void DropOn(::Floor& f) { Drag(Middle(f)); }

  RecordingHost host;
  std::unique_ptr<engine::Engine> world;
  engine::Ref<engine::Camera> camera;
};

}  // namespace herolevel
