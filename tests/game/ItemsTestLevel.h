#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"
#include "LevelDataTestBuilder.h"
#include "battle/BattleLevel.h"
#include "battle/EndgameLoseController.h"
#include "battle/EndgameWinController.h"
#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "battle/LevelData.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "content/Boot.h"
#include "content/boss/BossTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/hero/HeroTemplates.h"
#include "content/items/EndgameScenes.h"
#include "content/items/InLevelScreens.h"
#include "content/items/ItemTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelTemplates.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeAdMediation.h"
#include "platform/services/fakes/FakeReachability.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Input.h"
#include "progress/PlayerDataManager.h"
#include "services/AdManager.h"
#include "services/AdManagerSettings.h"
#include "services/MaxMediationController.h"
#include "ui/UiIngame.h"
#include "ui/framework/UiController.h"

// The whole game booted with one level of the test's own making, played with the real hero,
// enemies and items: the player data store pays, the top bar's coin counter is what coins fly
// to, and the test drops the hero with the pointer as a person would. The state behaviours are
// not installed: the test lets the hero be played itself.
namespace itemslevel {

class ItemsLevel : public ::testing::Test {
 protected:
  ItemsLevel() { engine::Debug::SetLogEnabled(false); }
  ~ItemsLevel() override {
    world.reset();
    engine::PlayerPrefs::Use(nullptr);
  }

  // Boots the game at `displayLevel` with `level` as its only authored level and plays it;
  // `beforeLevel` runs once the game is up, before the level loads.
  void Load(const LevelData& level, int displayLevel = 3, int gold = 0,
            const std::function<void()>& beforeLevel = {}) {
    world.reset();
    world = std::make_unique<engine::Engine>();
    engine::PlayerPrefs::Use(nullptr);
    engine::Random::InitState(7);
    engine::Debug::ClearCaptured();
    engine::PlayerPrefs::SetString("DataLevel", gametest::RecordJson(displayLevel, displayLevel));
    engine::PlayerPrefs::SetInt("GOLD", gold);
    InstallAds();

    BootContent content;
    content.levelCount = 1;
    for (auto* list :
         {&content.sceneLists.listLevelNormalIndex, &content.sceneLists.listLevelVerticalIndex,
          &content.sceneLists.listLevelBossIndex, &content.sceneLists.listLevelBonuslIndex,
          &content.sceneLists.listLevelPrincesslIndex, &content.sceneLists.listLevelTreasureIndex})
      *list = {kAuthoredLevelOffset};
    content.buildLevel = [level](engine::Scene& s, int) { BuildLevelScene(s, level); };
    BootGame(*world, content);
    RegisterTemplates();
    // The start scene's loading screen covers everything until it has faded.
    for (int i = 0; i < 900 && engine::GameObject::Find("LoadingScreen"); ++i) Frames(1);
    Frames(2);
    UiController& ui = *gm().UiController();
    if (!ui.UiIngame()) BuildInLevelScreens(ui, ui.transform());
    if (!gm().EndgameWinController()) BuildEndgameScenes(gm());
    // As the lobby's play button would: its screens go before the level comes.
    for (const UiController::Entry& e : ui.Screens())
      if (auto* screen = dynamic_cast<UICanvas*>(e.screen.get()); screen && screen->IsShow())
        screen->Show(false, true);
    if (beforeLevel) beforeLevel();
    gm().LoadLevel();
    Frames(3);
    hero().SetIsIngame(true);
  }

  // The ad layer over the scriptable mediation service: videos are ready and pay unless a
  // test says otherwise (mediation->fill, reachability->reachability).
  void InstallAds() {
    auto& services = world->System<engine::Services>();
    auto fake = std::make_unique<engine::FakeAdMediation>();
    mediation = fake.get();
    services.SetAdMediation(std::move(fake));
    auto online = std::make_unique<engine::FakeReachability>();
    reachability = online.get();
    services.SetReachability(std::move(online));
    auto& settings = world->System<AdManagerSettings>();
    settings.sdkKey = std::string(86, 'k');
    settings.interstitialAdUnitId = "1111111111111111";
    settings.rewardedAdUnitId = "2222222222222222";
    settings.bannerAdUnitId = "3333333333333333";
    engine::GameObject* go = engine::GameObject::Create("AdManager");
    go->AddComponent<AdManager>();
    go->AddComponent<MaxMediationController>()->TypeAdsUse = Inter | Banner | Reward;
  }
  // Every ad shown, by placement.
  std::vector<std::string> Shown(engine::AdKind kind) const {
    std::vector<std::string> out;
    for (const auto& call : mediation->calls)
      if (call.name == "ShowAd" && call.kind == kind) out.push_back(call.placement);
    return out;
  }

  static void RegisterTemplates() {
    RegisterLevelTemplates();
    RegisterHeroTemplates();
    RegisterEnemyTemplates();
    RegisterBossTemplates();
    RegisterItemTemplates();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
  }
  void Seconds(double s) { world->Advance(s); }

  GameManager& gm() { return *GameManager::Instance(); }
  BattleLevel& lm() { return *BattleLevel::instance(); }
  PlayerController& hero() { return *lm().PlayerController(); }
  Tower& tower(size_t i = 0) { return *lm().ListTower().at(i); }
  ::Floor& floor(size_t index, size_t towerIndex = 0) {
    return *tower(towerIndex).listFloors.at(index).get();
  }
  template <class T>
  static T* first(const ::Floor& f) {
    return f.Interactables().empty() ? nullptr
                                     : dynamic_cast<T*>(f.Interactables().front().interactable());
  }
  int gold() { return PlayerDataManager::Instance()->GetGold(); }
  LevelResult result() { return lm().Result(); }
  std::string heroState() {
    engine::Animator* a = hero().Animator();
    return a ? a->GetCurrentAnimatorStateInfo(0).name : "";
  }

  glm::vec2 Screen(glm::vec3 point) {
    glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(point);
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
  void DropOn(::Floor& f) {
    Drag(f.transform()->position() + glm::vec3(0, ::Floor::kHeight * 0.5f, 0));
  }
  // Drops on floor `index` of the current tower and plays until control comes back (or the
  // level is decided), at most `limit` seconds.
  void Play(size_t index, double limit = 6.0) {
    DropOn(floor(index));
    for (double t = 0; t < limit; t += 0.1) {
      Seconds(0.1);
      if (hero().controllable() || result() != LevelResult::NotDecided) return;
    }
  }

  std::unique_ptr<engine::Engine> world;
  engine::FakeAdMediation* mediation = nullptr;
  engine::FakeReachability* reachability = nullptr;
};

}  // namespace itemslevel
