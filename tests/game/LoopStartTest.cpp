/*
 * Boots the game on a simulated clock and checks what happens over time: the loading screen and
 * app-open ads after launch, the covered change of scene, and the menu camera's glide. Start
 * builds an engine with a fake ad service and a chosen load length; a test then steps frames to a
 * moment and looks up objects by name. The transition and menu tests use the shared Game fixture
 * instead. Preferences and captured log lines are reached through static calls, so Start resets
 * them before booting.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"
#include "core/LevelTransition.h"
#include "core/flow/MainMenuManager.h"
#include "platform/core/Application.h"
#include "platform/core/Camera.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeAppOpenAds.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "services/AdManagerSettings.h"
#include "services/AppOpenAdManager.h"
#include "ui/UiMainLobby.h"
#include "ui/framework/UiController.h"

using gametest::Game;
using gametest::TestContent;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A fresh start with the app-open ads of a scriptable service and scene loads that take
// `loadFrames` frames each.
struct Start {
  engine::Engine engine;
  engine::FakeAppOpenAds* appOpen = nullptr;

  // The ad service, ad unit and load length are in place before BootGame, because booting starts
  // the work that reads them. The raw pointer is taken before the move, which leaves fake null; it
  // lasts only as long as the service keeps the fake.
  explicit Start(int loadFrames = 1) {
    engine::PlayerPrefs::Use(nullptr);
    engine::Debug::ClearCaptured();
    auto fake = std::make_unique<engine::FakeAppOpenAds>();
    appOpen = fake.get();
    engine.System<engine::Services>().SetAppOpenAds(std::move(fake));
    engine.System<AdManagerSettings>().appOpenAdUnitId = "app-open-unit";
    engine.scenes().SetLoadFrames(loadFrames);
    BootGame(engine, TestContent());
  }
  ~Start() { engine::PlayerPrefs::Use(nullptr); }

  // The argument is an absolute clock time, not a duration, and a time already passed runs no
  // frames. The 1e-9 margin absorbs rounding: sixty additions of 1/60 may land just under 1.0 and
  // would otherwise cost an extra frame.
  void Until(double seconds) {
    while (engine.clock().unscaledTime < seconds - 1e-9) engine.Step(kFrame);
  }
  static engine::Image* Bar() {
    engine::GameObject* bar = engine::GameObject::Find("BarFill");
    return bar ? bar->GetComponent<engine::Image>() : nullptr;
  }
  static bool LoadingShown() { return engine::GameObject::Find("LoadingScreen") != nullptr; }
  bool MasterLoaded() { return engine.scenes().GetSceneByBuildIndex(kMasterSceneIndex) != nullptr; }
  void ComeBack() {
    engine.System<engine::Application>().SetPaused(true);
    engine.System<engine::Application>().SetPaused(false);
  }
};

}  // namespace

TEST(LoadingStart, TheBarFillsForTheWholeLoadingTimeAndWaitsAtNinetyPercentForASlowLoad) {
  {
    Start fast;  // the master scene is in after a frame
    fast.Until(4.0);
    ASSERT_NE(Start::Bar(), nullptr);
    EXPECT_TRUE(fast.MasterLoaded());
    EXPECT_GT(Start::Bar()->fillAmount(), 0.85f);
    EXPECT_LT(Start::Bar()->fillAmount(), 0.9f);
    fast.Until(5.05);
    // A scene loaded in one frame does not shorten the screen, which is still up at 5.05 seconds
    // and gone by 5.4.
    EXPECT_TRUE(Start::LoadingShown());
    fast.Until(5.4);
    EXPECT_FALSE(Start::LoadingShown());
  }
  {
    Start slow(480);  // eight seconds
    slow.Until(6.5);
    ASSERT_NE(Start::Bar(), nullptr);
    EXPECT_FALSE(slow.MasterLoaded());
    EXPECT_FLOAT_EQ(Start::Bar()->fillAmount(), 0.9f);
    slow.Until(8.1);
    EXPECT_TRUE(slow.MasterLoaded());
    EXPECT_TRUE(Start::LoadingShown());
    slow.Until(8.5);
    EXPECT_FALSE(Start::LoadingShown());
  }
}

TEST(LoadingStart, ComingBackShowsAnAppOpenAdButNotRightAfterAVideo) {
  Start start;
  start.Until(6.0);
  ASSERT_FALSE(start.appOpen->calls.empty());  // loaded once the ads were initialised
  EXPECT_EQ(start.appOpen->calls.front(), "LoadAd app-open-unit");

  start.ComeBack();
  EXPECT_EQ(start.appOpen->shown, 1);
  start.engine.Step(kFrame);

  // The flag holds back one return only: the next ComeBack shows nothing and sets it again, so
  // shown goes 1, 1, 2.
  AppOpenAdManager::Instance()->SetIsShowAds(false);  // what a rewarded video does
  start.ComeBack();
  EXPECT_EQ(start.appOpen->shown, 1);
  EXPECT_TRUE(AppOpenAdManager::Instance()->IsShowAds());
  start.ComeBack();
  EXPECT_EQ(start.appOpen->shown, 2);
}

TEST(LevelTransition, TheSceneChangesOnlyOnceTheCoverIsUp) {
  struct Case {
    const char* what;
    void (*start)(LevelTransition&);
    std::vector<int> scenes;
  } cases[] = {
      {"next level", [](LevelTransition& t) { t.LoadScene(true); }, {1, 4}},
      {"main menu", [](LevelTransition& t) { t.LoadScene(false); }, {1, 2}},
      {"castle", [](LevelTransition& t) { t.OpenCastle(); }, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    if (c.scenes != std::vector<int>{1, 3}) {
      game.gm().LoadCastle();  // away from where the case goes, so every case shows a change
      game.Frames(3);
    }
    const std::vector<int> before = game.Scenes();
    // The reference is used after the scenes change, so the transition object has to outlive the
    // scene being left.
    LevelTransition& transition = *game.gm().LevelTransition();
    c.start(transition);
    // At 0.45 seconds the cover is nearly opaque but the old scenes remain; at 0.55, plus two
    // frames for the load, the new set is in.
    game.engine.Advance(0.45);
    EXPECT_EQ(game.Scenes(), before);
    EXPECT_GT(transition.cover->alpha(), 0.9f);
    EXPECT_TRUE(transition.cover->blocksRaycasts());
    game.engine.Advance(0.1);
    game.Frames(2);
    EXPECT_EQ(game.Scenes(), c.scenes);
    game.engine.Advance(0.6);
    EXPECT_EQ(transition.cover->alpha(), 0.0f);  // uncovered while the new scene runs
    EXPECT_FALSE(transition.cover->blocksRaycasts());
  }
}

TEST(MainMenuManager, TheCameraGlidesToTheShopViewAndBack) {
  Game game;
  MainMenuManager* menu = MainMenuManager::Instance();
  ASSERT_NE(menu, nullptr);
  engine::Camera* camera = engine::Camera::main();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), menu->cameraSize);
  EXPECT_TRUE(game.gm().UiController()->UiMainLobby()->IsShow());
  EXPECT_EQ(menu->CameraIndex(), 0);

  menu->SetCameraIndex(1);
  game.engine.Advance(0.1);
  // A height strictly between the two views shows a glide; a jump would already equal kShopHeight.
  const float partWay = camera->transform()->position().y;
  EXPECT_LT(partWay, MainMenuManager::kLobbyHeight);
  EXPECT_GT(partWay, MainMenuManager::kShopHeight);
  game.engine.Advance(2.0);
  EXPECT_NEAR(camera->transform()->position().y, MainMenuManager::kShopHeight, 0.01f);

  menu->SetCameraIndex(0);
  game.engine.Advance(2.0);
  EXPECT_NEAR(camera->transform()->position().y, MainMenuManager::kLobbyHeight, 0.01f);

  menu->SetCameraIndex(2);  // no such view: the camera stays
  game.engine.Advance(0.5);
  EXPECT_NEAR(camera->transform()->position().y, MainMenuManager::kLobbyHeight, 0.01f);
}
