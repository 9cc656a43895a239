#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "core/FSMAction.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/IDataLevel.h"
#include "progress/LevelManager.h"

namespace gametest {

struct TestLevel : LevelManager {
  void StartLevel() override {}
};

// Counts the phases of one state and what the game showed when the state was entered.
struct PhaseProbe : FSMAction {
  using FSMAction::FSMAction;
  int enters = 0, updates = 0, lateUpdates = 0, fixedUpdates = 0, exits = 0;
  int displayLevelAtEnter = -1;
  void OnEnter() override {
    ++enters;
    if (GameManager* gm = GameManager::Instance())
      displayLevelAtEnter = gm->DataLevel()->DisplayLevel();
  }
  void OnUpdate() override { ++updates; }
  void OnLateUpdate() override { ++lateUpdates; }
  void OnFixedUpdate() override { ++fixedUpdates; }
  void OnExit() override { ++exits; }
};

// Six level scenes at build indexes 4…9 (ten scenes in all); each kind's list holds one index
// of its own, so the scene chosen names the list it came from.
inline BootContent TestContent() {
  BootContent content;
  content.levelCount = 6;
  content.sceneLists.listLevelTreasureIndex = {4};
  content.sceneLists.listLevelNormalIndex = {5};
  content.sceneLists.listLevelVerticalIndex = {6};
  content.sceneLists.listLevelBossIndex = {7};
  content.sceneLists.listLevelBonuslIndex = {8};
  content.sceneLists.listLevelPrincesslIndex = {9};
  content.buildLevel = [](engine::Scene&, int) {
    engine::GameObject::Create("LevelManager")->AddComponent<TestLevel>();
  };
  return content;
}

// The stored level record at a display level and level index.
inline std::string RecordJson(int displayLevel, int currentLevel) {
  return "{\"levelType\":0,\"displayLevel\":" + std::to_string(displayLevel) +
         ",\"isKeyCollected\":false,\"levelTypesIndex\":{\"Normal\":{\"levelType\":0,"
         "\"currentLevel\":" +
         std::to_string(currentLevel) + ",\"maxLevel\":" + std::to_string(currentLevel) + "}}}";
}

// The whole game booted on a fresh in-memory settings store, with phase probes on every state.
struct Game {
  engine::Engine engine;
  std::vector<PhaseProbe*> probes;  // by GameState value

  // `beforeBoot` stores what the player already had.
  explicit Game(BootContent content = TestContent(), const std::string& record = "",
                const std::function<void()>& beforeBoot = {}) {
    engine::PlayerPrefs::Use(nullptr);
    engine::Random::InitState(1);
    engine::Debug::ClearCaptured();
    if (!record.empty()) engine::PlayerPrefs::SetString("DataLevel", record);
    if (beforeBoot) beforeBoot();
    content.addStateActions = [this](GameManager&, GameFSM& fsm) {
      for (FSMState* s :
           {fsm.WaitGameState(), fsm.LobbyGameState(), fsm.InGameState(), fsm.EndGameState()})
        probes.push_back(
            static_cast<PhaseProbe*>(fsm.AddOwnedAction(std::make_unique<PhaseProbe>(s))));
    };
    BootGame(engine, content);
    Frames(3);
  }
  ~Game() { engine::PlayerPrefs::Use(nullptr); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
  }
  GameManager& gm() { return *GameManager::Instance(); }
  GameState state() { return gm().GameStateController()->CurrentGameState(); }
  PhaseProbe& probe(GameState s) { return *probes.at(static_cast<int>(s)); }
  std::vector<int> Scenes() {
    std::vector<int> out;
    for (int i = 0; i < engine.scenes().sceneCount(); ++i)
      out.push_back(engine.scenes().GetSceneAt(i)->buildIndex());
    return out;
  }
  // Loads the current level and lets its manager register.
  void PlayLevel() {
    gm().LoadLevel();
    Frames(2);
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (auto& e : engine::Debug::TakeCaptured())
      if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
  }
};

}  // namespace gametest
