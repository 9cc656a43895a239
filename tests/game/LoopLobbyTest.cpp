/*
 * Drives the lobby, the settings, the rating and offline popups and the local review service. The
 * game tests build a Lobby, which boots the whole game from a saved record, then press buttons and
 * run frames or seconds. Where a test needs a certain answer from a service, it swaps a fake into
 * the engine's Services after the boot, and most keep a raw pointer to steer it. The review
 * service tests run on a bare engine and check the callbacks, the card and the written file.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"
#include "core/LevelTransition.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeReachability.h"
#include "platform/services/fakes/FakeRemoteConfig.h"
#include "platform/services/fakes/FakeReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "services/VexonRemoteConfig.h"
#include "services/VibrationController.h"
#include "services/local/LocalReviewService.h"
#include "ui/PopupNoInternet.h"
#include "ui/PopupRateGame.h"
#include "ui/UISetting.h"
#include "ui/UiMainLobby.h"
#include "ui/framework/UiController.h"
#include "ui/framework/WaitingCanvas.h"

using gametest::Game;
using gametest::RecordJson;
using gametest::TestContent;

namespace {

// The game booted at a display level, past its loading screen.
struct Lobby : Game {
  // The six seconds carry the boot past the loading screen, so a test starts with the lobby on
  // show.
  explicit Lobby(int displayLevel = 1)
      : Game(TestContent(), RecordJson(displayLevel, displayLevel)) {
    engine.Advance(6.0);
  }
  UiController& ui() { return *gm().UiController(); }
  UiMainLobby& lobby() { return *ui().UiMainLobby(); }
  UISetting& setting() { return *ui().UiSetting(); }
  // Runs one frame after the press, so its effects can be checked at once. A refused press fails
  // the test with the reason, but the caller's remaining lines still run.
  void Tap(engine::Button* button) {
    std::string why;
    ASSERT_TRUE(button->Press(&why)) << why;
    Frames(1);
  }
};

bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

}  // namespace

// The castle button takes a press from the sixth level on; before, the press is refused and
// the lock says when it opens. Either way the player goes on to play.
TEST(MainLobby, TheCastleOpensFromTheSixthLevel) {
  // 5 and 6 are the two sides of the limit: the last locked level and the first open one.
  for (int level : {5, 6}) {
    SCOPED_TRACE(level);
    Lobby game(level);
    ASSERT_TRUE(game.lobby().IsShow());
    EXPECT_EQ(game.lobby().txtCurentLevel->text(), " " + std::to_string(level));
    EXPECT_EQ(Active(game.lobby().txtLockCastle.get()), level < 6);
    std::string why;
    EXPECT_EQ(game.lobby().btnGift->Press(&why), level >= 6) << why;
    game.Frames(1);
    // Play can be pressed only if the lobby is still up, as it is after a refused castle press.
    if (game.lobby().IsShow()) {
      game.Tap(game.lobby().btnPlay.get());
      game.engine.Advance(0.6);
      game.Frames(2);
      // Level 1 has build index 4, so level 5 is expected in scene 8.
      EXPECT_EQ(game.Scenes().back(), 3 + level) << "the level's scene";
    }
  }
}

TEST(MainLobby, PlayHidesTheLobbyAndStartsTheCurrentLevel) {
  Lobby game(1);
  game.Tap(game.lobby().btnPlay.get());
  EXPECT_FALSE(game.lobby().IsShow());
  // Gives the transition time to cover the screen; the two frames after it let the scene change
  // finish.
  game.engine.Advance(0.6);
  game.Frames(2);
  // Scene 1 stays loaded, and level 1's scene replaces the lobby's.
  EXPECT_EQ(game.Scenes(), (std::vector<int>{1, 4}));
}

TEST(MainLobby, SettingsOpensInThePlaceOfTheLobbyAndBackReturnsToIt) {
  Lobby game;
  game.Tap(game.lobby().btnSetting.get());
  EXPECT_FALSE(game.lobby().IsShow());
  EXPECT_TRUE(game.setting().IsShow());
  game.Tap(game.setting().btnBack.get());
  EXPECT_FALSE(game.setting().IsShow());
  EXPECT_TRUE(game.lobby().IsShow());
}

TEST(Settings, EachSwitchStoresItsNewStateAndSaysIt) {
  // Pointers to members let one loop run the same steps on all three switches: s.*c.label picks
  // the text and store.*c.stored calls the matching getter.
  struct Case {
    const char* name;
    engine::Ref<engine::Button> UISetting::*button;
    engine::Ref<engine::Text> UISetting::*label;
    bool (PlayerDataManager::*stored)();
    const char* on;
    const char* off;
  } cases[] = {
      {"music", &UISetting::btnMusic, &UISetting::txtMusic, &PlayerDataManager::GetMusicSetting,
       "音乐开", "音乐关"},
      {"sound", &UISetting::btnSound, &UISetting::txtSound, &PlayerDataManager::GetSoundSetting,
       "特效开启", "特效关闭"},
      {"vibration", &UISetting::btnVibrate, &UISetting::txtVibrate,
       &PlayerDataManager::GetVibrateSetting, "震动开", "震动关"},
  };
  Lobby game;
  game.Tap(game.lobby().btnSetting.get());
  UISetting& s = game.setting();
  PlayerDataManager& store = *PlayerDataManager::Instance();
  // Each switch starts on, goes off and comes back on. The label and the stored value are checked
  // separately, since one could change without the other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ((s.*c.label)->text(), c.on);
    game.Tap((s.*c.button).get());
    EXPECT_EQ((s.*c.label)->text(), c.off);
    EXPECT_FALSE((store.*c.stored)());
    game.Tap((s.*c.button).get());
    EXPECT_EQ((s.*c.label)->text(), c.on);
    EXPECT_TRUE((store.*c.stored)());
  }
  // The loop left vibration on, so this press turns it off. The controller must follow the
  // setting, and the icon must take the off colour.
  game.Tap(s.btnVibrate.get());
  EXPECT_FALSE(game.gm().VibrationController()->IsAbleToVibrate());
  EXPECT_EQ(s.imageVibrate->color(), s.colorOff);
}

TEST(RateGame, FiveStarsHandOverToTheReviewAnythingElseJustCloses) {
  // The third case fails the request: it is asked for once, nothing is launched, and the popup
  // must still close.
  struct Case {
    int stars;
    engine::ReviewErrorCode requestError;
    int requests, launches;
  } cases[] = {
      {3, engine::ReviewErrorCode::NoError, 0, 0},
      {5, engine::ReviewErrorCode::NoError, 1, 1},
      {5, engine::ReviewErrorCode::ErrorRequestingFlow, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    Lobby game;
    auto fake = std::make_unique<engine::FakeReview>();
    // SetReview takes over the fake, so this pointer is kept to steer and read it while Services
    // owns it.
    engine::FakeReview* review = fake.get();
    review->requestError = c.requestError;
    review->answers.SetHeld(true);  // the service answers a frame later
    game.engine.System<engine::Services>().SetReview(std::move(fake));

    PopupRateGame* popup = PopupRateGame::Instance();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    game.Frames(1);
    EXPECT_TRUE(Active(popup->btnNoThanks.get()));
    EXPECT_FALSE(Active(popup->btnConfirm.get()));
    // The list counts from 0, so three stars means the button at index 2.
    game.Tap(popup->listBtnStar[c.stars - 1].get());
    EXPECT_EQ(popup->star, c.stars);
    EXPECT_TRUE(Active(popup->btnConfirm.get()));
    EXPECT_FALSE(Active(popup->btnNoThanks.get()));
    EXPECT_EQ(popup->listImgStar[c.stars - 1]->sprite().name, popup->listSprStar[1].name);
    // The star after the chosen one must stay unlit. With five stars there is no next one, and
    // index 5 would run past the list.
    if (c.stars < 5) {
      EXPECT_NE(popup->listImgStar[c.stars]->sprite().name, popup->listSprStar[1].name);
    }

    game.Tap(popup->btnConfirm.get());
    // A launch can start only once the request is answered, so the two answers need separate
    // rounds. A round with nothing held does no harm, as with three stars.
    for (int i = 0; i < 3; ++i) {
      review->answers.Release();
      game.Frames(1);
    }
    EXPECT_EQ(review->requests, c.requests);
    EXPECT_EQ(review->launches, c.launches);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The waiting canvas must be gone in each case, also after the failed request, or it would
    // stay over the lobby.
    EXPECT_FALSE(WaitingCanvas::Instance()->IsShow());
    EXPECT_FALSE(popup->IsReviewing());
  }
}

TEST(NoInternet, OfflineFreezesTheGameWithinASecondAndOnlineResumesIt) {
  Lobby game;
  auto fake = std::make_unique<engine::FakeReachability>();
  engine::FakeReachability* net = fake.get();
  game.engine.System<engine::Services>().SetReachability(std::move(fake));
  PopupNoInternet* popup = game.engine.FindObjectOfType<PopupNoInternet>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsPopupShown());

  net->reachability = engine::NetworkReachability::NotReachable;
  game.engine.Advance(10.05);  // the next check while online comes ten seconds on
  EXPECT_TRUE(popup->IsPopupShown());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Game time must stand still through the next three seconds, yet the popup's own check has to
  // keep running, or it would not notice the network coming back.
  const double frozenAt = engine::Time::timeAsDouble();
  game.engine.Advance(3.0);
  EXPECT_DOUBLE_EQ(engine::Time::timeAsDouble(), frozenAt);

  net->reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // While offline the check comes about every second, not every ten, so the game resumes soon
  // after the network returns.
  game.engine.Advance(1.05);
  EXPECT_FALSE(popup->IsPopupShown());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(NoInternet, TheRemoteSwitchTurnsTheCheckOff) {
  Lobby game;
  auto fake = std::make_unique<engine::FakeRemoteConfig>();
  fake->remoteValues = {{"config_check_internet", "false"}};
  game.engine.System<engine::Services>().SetRemoteConfig(std::move(fake));
  // The config is static and outlives a single game, so it is reset before reading from the fake,
  // and again at the end so the false value does not reach later tests.
  VexonRemoteConfig::Reset();
  VexonRemoteConfig::RemoteConfigFirebaseInit();
  VexonRemoteConfig::FetchData();
  // The default passed is true, so false can only come from the fetched value. Without this check
  // the test could pass for another reason.
  ASSERT_FALSE(VexonRemoteConfig::GetBoolConfig("config_check_internet", true));
  auto net = std::make_unique<engine::FakeReachability>();
  net->reachability = engine::NetworkReachability::NotReachable;
  game.engine.System<engine::Services>().SetReachability(std::move(net));
  // Longer than the ten seconds after which the test above sees the popup.
  game.engine.Advance(12.0);
  EXPECT_FALSE(game.engine.FindObjectOfType<PopupNoInternet>()->IsPopupShown());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  VexonRemoteConfig::Reset();
}

TEST(LocalReviewService, ARequestAndItsLaunchAreRecordedAndCompleteWithoutAWindow) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("quorra-review-" + std::to_string(getpid()));
  fs::create_directories(dir);
  {
    engine::Engine engine;
    LocalReviewService review(dir, /*interactive=*/false);
    // Starts as an error, so NoError can only have come from the callback. The refused variable
    // below starts the other way round for the same reason.
    engine::ReviewErrorCode got = engine::ReviewErrorCode::InvalidRequest;
    engine::ReviewInfo info;
    // The callback runs before the call returns: the result is checked right after it without
    // stepping a frame.
    review.RequestReviewFlow([&](engine::ReviewErrorCode e, engine::ReviewInfo i) {
      got = e;
      info = i;
    });
    EXPECT_EQ(got, engine::ReviewErrorCode::NoError);
    bool launched = false;
    review.LaunchReviewFlow(
        info, [&](engine::ReviewErrorCode e) { launched = e == engine::ReviewErrorCode::NoError; });
    EXPECT_TRUE(launched);
    EXPECT_FALSE(review.showingCard());

    // A token the service never gave out is refused.
    engine::ReviewErrorCode refused = engine::ReviewErrorCode::NoError;
    review.LaunchReviewFlow(engine::ReviewInfo{99},
                            [&](engine::ReviewErrorCode e) { refused = e; });
    EXPECT_EQ(refused, engine::ReviewErrorCode::InvalidRequest);
    // The refused launch is not counted, so there is one of each.
    EXPECT_EQ(review.requests(), 1);
    EXPECT_EQ(review.launches(), 1);
  }
  std::ifstream in(dir / LocalReviewService::kFileName);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One line for each event, and none for the refused launch. ASSERT stops the test here if lines
  // are missing, before they are indexed.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"event\":\"request\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"event\":\"launch\""), std::string::npos);
  fs::remove_all(dir);
}

TEST(LocalReviewService, InAWindowTheCardWaitsForThePlayer) {
  engine::Engine engine;
  LocalReviewService review("", /*interactive=*/true);
  engine::ReviewInfo info;
  review.RequestReviewFlow([&](engine::ReviewErrorCode, engine::ReviewInfo i) { info = i; });
  // A counter, not a flag, so a callback that ran twice would show up as 2.
  int done = 0;
  review.LaunchReviewFlow(info, [&](engine::ReviewErrorCode) { ++done; });
  EXPECT_TRUE(review.showingCard());
  // Unlike the service without a window, launching only opens the card; the callback waits until
  // the player submits.
  EXPECT_EQ(done, 0);
  engine.Step(1.0 / 60.0);
  engine::GameObject* star = engine::GameObject::Find("Star4");
  ASSERT_NE(star, nullptr);
  // The press on Star4 only chooses the rating; btnSubmit then completes the launch and closes the
  // card, with no frame needed in between.
  ASSERT_TRUE(star->GetComponent<engine::Button>()->Press());
  ASSERT_TRUE(engine::GameObject::Find("btnSubmit")->GetComponent<engine::Button>()->Press());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(review.lastStars(), 4);
  EXPECT_FALSE(review.showingCard());
}
