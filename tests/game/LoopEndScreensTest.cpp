/*
 * Plays the win and lose screens through to what follows them, checking coins, ads, delays and the
 * scene the player lands in. A test loads a level at a chosen display level, opens a screen,
 * presses buttons with Tap and moves the clock with Seconds. Delays are checked from both sides,
 * just before and just after they run out, so the order and length of the waits matter. The last
 * test stands apart and checks how a wheel angle becomes a multiplier.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ItemsTestLevel.h"
#include "battle/LobbyManager.h"
#include "customisation/LuckyWheelEndgame.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ILevelInfo.h"
#include "ui/PopupRateGame.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiWin.h"

namespace tl = testlevel;
using engine::AdKind;

namespace {

// The win and lose screens over a level of the test's making, with the real ad layer over the
// scriptable mediation service.
class EndScreens : public itemslevel::ItemsLevel {
 protected:
  // The level's content stays the same, so only the display level differs between tests; free
  // offers, ads and the rating popup depend on it.
  void LoadPlain(int displayLevel) {
    Load(tl::Level(GameplayType::ENEMIES, 7, {tl::Tower({{tl::Enemy(1)}})}), displayLevel);
  }
  UiController& ui() { return *gm().UiController(); }
  UiWin& win() { return *ui().UiWin(); }
  UiLose& lose() { return *ui().UiLose(); }
  int displayLevel() { return gm().DataLevel()->DisplayLevel(); }
  // The reward of 100 is the base of the sums below: a plain collect pays 100, a multiplier of 3
  // pays 300.
  void OpenWin() {
    ui().OpenUiWin(100);
    Frames(1);
  }
  void OpenLose() {
    ui().OpenUiLose();
    Frames(1);
  }
  // ASSERT_TRUE leaves only this helper, so after a refused press the test is marked as failed but
  // its remaining lines still run.
  void Tap(engine::Button* button) {
    std::string why;
    ASSERT_TRUE(button->Press(&why)) << why;
    Frames(1);
  }
  static bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool ChildActive(engine::Button* b, int i) {
    return b->transform()->GetChild(i)->gameObject()->activeSelf();
  }
  // Asks Instantiated first, so Instance is not called while there is no popup.
  bool RatePopupShown() {
    PopupRateGame* popup = PopupRateGame::Instantiated() ? PopupRateGame::Instance() : nullptr;
    return popup && popup->gameObject()->activeSelf();
  }
  // Build indexes of the loaded scenes in the scene manager's order. Tests compare the whole list,
  // so a scene left open by mistake fails them too.
  std::vector<int> Scenes() {
    std::vector<int> out;
    for (int i = 0; i < world->scenes().sceneCount(); ++i)
      out.push_back(world->scenes().GetSceneAt(i)->buildIndex());
    return out;
  }
};

}  // namespace

TEST_F(EndScreens, TheFirstTwoLevelsPayTheFreeMultiplierAndGoOnWithoutAnInterstitial) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    LoadPlain(level);
    // Kept to tell a reloaded level from the old one: a new LobbyManager has another id.
    const uint64_t played = lm().InstanceId();
    OpenWin();
    EXPECT_TRUE(ChildActive(win().btnX3Coin.get(), 1));   // free label
    EXPECT_FALSE(ChildActive(win().btnX3Coin.get(), 0));  // video badge
    EXPECT_FALSE(Active(win().btnCollectGold.get()));
    // Read while the bar still runs, so the label must match the multiplier of this moment.
    const int shownValue = win().forceBar->GetValueWheel();
    EXPECT_EQ(win().txtCoinBonusFree->text(), "+" + std::to_string(100 * shownValue));

    Tap(win().btnX3Coin.get());
    EXPECT_FALSE(win().forceBar->IsRunning());
    // Read again because the bar may have moved on before the press stopped it; the payout uses
    // the value it stopped at.
    const int value = win().forceBar->GetValueWheel();
    EXPECT_EQ(gold(), 100 * value);
    EXPECT_FALSE(Active(win().btnX3Coin.get()));
    EXPECT_TRUE(Shown(AdKind::Rewarded).empty());

    // The screen is still up at 0.45 s and gone at 0.55 s, so it closes about half a second after
    // the press.
    Seconds(0.45);
    EXPECT_TRUE(win().IsShow());
    Seconds(0.1);
    EXPECT_FALSE(win().IsShow());
    Seconds(0.6);  // the transition's cover, then the load
    ASSERT_NE(LobbyManager::instance(), nullptr);
    EXPECT_NE(LobbyManager::instance()->InstanceId(), played);  // a fresh load
    EXPECT_TRUE(Shown(AdKind::Interstitial).empty());
  }
}

TEST_F(EndScreens, FromTheThirdLevelCollectPaysTheCoinsAndTheVideoMultipliesThem) {
  LoadPlain(3);
  OpenWin();
  EXPECT_TRUE(ChildActive(win().btnX3Coin.get(), 0));
  EXPECT_FALSE(ChildActive(win().btnX3Coin.get(), 1));
  EXPECT_EQ(win().txtCoin->text(), "收集 100");
  ASSERT_TRUE(Active(win().btnCollectGold.get()));
  // The collect button is visible from the start but refuses a press at 0.4 s; by 0.55 s it takes
  // one.
  Seconds(0.4);
  EXPECT_FALSE(win().btnCollectGold->interactable());
  Seconds(0.15);
  Tap(win().btnCollectGold.get());
  EXPECT_EQ(gold(), 100);
  Seconds(0.6);
  EXPECT_FALSE(win().IsShow());
  EXPECT_EQ(Shown(AdKind::Interstitial), std::vector<std::string>{"inter_end_game_lose"});

  // Loading again starts from zero coins: the sum below leaves out the 100 just collected.
  LoadPlain(3);
  OpenWin();
  Tap(win().btnX3Coin.get());
  EXPECT_EQ(Shown(AdKind::Rewarded), std::vector<std::string>{"video_x3_gold_end_game"});
  EXPECT_EQ(gold(), 100 * win().forceBar->GetValueWheel());
  Seconds(0.6);
  EXPECT_FALSE(win().IsShow());
  // Whoever watched the reward video gets no interstitial on top.
  EXPECT_TRUE(Shown(AdKind::Interstitial).empty());
}

TEST_F(EndScreens, TheRatingPopupOpensHalfASecondInOnceTheThresholdIsReached) {
  LoadPlain(3);
  OpenWin();
  Seconds(1.0);
  EXPECT_FALSE(RatePopupShown());  // below the default threshold of 4
  EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 0);

  LoadPlain(5);
  OpenWin();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 1);  // stored at once
  // The popup comes between 0.45 s and 0.55 s, although the flag was stored when the screen
  // opened.
  Seconds(0.45);
  EXPECT_FALSE(RatePopupShown());
  Seconds(0.1);
  EXPECT_TRUE(RatePopupShown());
  Tap(PopupRateGame::Instance()->btnNoThanks.get());
  EXPECT_FALSE(RatePopupShown());

  // Opened a second time at the same level, with showRate already stored, the popup stays away
  // even after a full second.
  win().Show(false, true);
  OpenWin();
  Seconds(1.0);
  EXPECT_FALSE(RatePopupShown());
}

TEST_F(EndScreens, CollectingAfterAPrincessLevelOpensTheCastle) {
  Load(tl::Level(GameplayType::PRINCESS, 7, {tl::Tower({{tl::Spawn("Princess", 50)}})}), 3);
  OpenWin();
  // Waits out the half second in which the collect button refuses a press.
  Seconds(0.6);
  Tap(win().btnCollectGold.get());
  Seconds(1.2);
  // Scene 1 stays loaded and the castle, scene 3, takes the level's place.
  EXPECT_EQ(Scenes(), (std::vector<int>{1, 3}));
  EXPECT_EQ(gold(), 100);  // paid, and the screen gone (the record is the end-game state's)
  EXPECT_FALSE(win().IsShow());
}

TEST_F(EndScreens, TheLoseScreenShowsRetryAfterThreeSecondsAndSkipForTen) {
  LoadPlain(3);
  OpenLose();
  EXPECT_EQ(lose().txtLevel->text(), "Level 3");
  EXPECT_EQ(lose().txtRetry->color(), glm::vec4(0.0f));
  EXPECT_FALSE(lose().btnRetry->interactable());
  // Counted from opening, the retry text is clear at 2.9 s and opaque at 3.1 s, while its button
  // refuses at 3.4 s and works at 3.6 s.
  Seconds(2.9);
  EXPECT_EQ(lose().txtRetry->color().a, 0.0f);
  Seconds(0.2);
  EXPECT_GE(lose().txtRetry->color().a, 1.0f);  // aimed at 255: opaque almost at once
  Seconds(0.3);
  EXPECT_FALSE(lose().btnRetry->interactable());
  Seconds(0.2);
  EXPECT_TRUE(lose().btnRetry->interactable());
  Seconds(6.2);  // 9.9 s
  EXPECT_TRUE(Active(lose().btnSkipLevel.get()));
  // The background fills up as the ten seconds run out, from almost 0 on opening to nearly 1 here.
  EXPECT_GT(lose().imgSkipLevelBg->fillAmount(), 0.95f);
  Seconds(0.2);
  EXPECT_FALSE(Active(lose().btnSkipLevel.get()));

  // Shown again, it starts over.
  lose().Show(false, true);
  OpenLose();
  EXPECT_TRUE(Active(lose().btnSkipLevel.get()));
  EXPECT_LT(lose().imgSkipLevelBg->fillAmount(), 0.01f);
  EXPECT_FALSE(lose().btnRetry->interactable());
}

TEST_F(EndScreens, SkippingIsFreeAtTheFirstLevelAndPaidWithAVideoLater) {
  struct Case {
    int level;
    std::vector<std::string> videos;
  } cases[] = {{1, {}}, {2, {"video_reward_skip"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LoadPlain(c.level);
    OpenLose();
    Tap(lose().btnSkipLevel.get());
    EXPECT_EQ(Shown(AdKind::Rewarded), c.videos);
    EXPECT_FALSE(lose().IsShow());
    // Skipping moves the player on by one level without a win.
    EXPECT_EQ(displayLevel(), c.level + 1);
  }
}

TEST_F(EndScreens, RetryReloadsTheSameLevelAfterAnInterstitialAndHomeGoesToTheLobby) {
  LoadPlain(3);
  const uint64_t played = lm().InstanceId();
  OpenLose();
  // Long enough for the retry button to take a press.
  Seconds(3.6);
  Tap(lose().btnRetry.get());
  EXPECT_FALSE(lose().IsShow());
  EXPECT_EQ(Shown(AdKind::Interstitial), std::vector<std::string>{"inter_end_game_lose"});
  Seconds(0.6);
  ASSERT_NE(LobbyManager::instance(), nullptr);
  EXPECT_NE(LobbyManager::instance()->InstanceId(), played);  // a fresh load
  EXPECT_EQ(displayLevel(), 3);

  LoadPlain(3);
  OpenLose();
  Tap(lose().btnHome.get());
  EXPECT_FALSE(lose().IsShow());
  Seconds(0.6);
  // Scene 2 is the lobby, loaded beside scene 1 in place of the level.
  EXPECT_EQ(Scenes(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(ui().UiMainLobby()->IsShow());
}

TEST(LuckyWheelEndgame, EachSectorOfTheTurnHasItsMultiplier) {
  struct Case {
    // Sectors are 45 degrees wide and centred on multiples of 45, so 22.4 still belongs to the one
    // around 0 and 22.5 to the next. Angles outside one turn wrap: -10 counts as 350 and gives 2,
    // 400 counts as 40 and gives 3.
    float angle;
    int value;
  } cases[] = {{10, 2},  {22.4f, 2}, {22.5f, 3}, {67.4f, 3}, {67.5f, 2},  {135, 4},
               {180, 5}, {225, 3},   {270, 2},   {315, 4},   {337.6f, 2}, {359.9f, 2},
               {-10, 2}, {-180, 5},  {400, 3},   {720, 2}};
  LuckyWheelEndgame wheel;
  for (const Case& c : cases)
    EXPECT_EQ(wheel.values[LuckyWheelEndgame::Sector(c.angle)], c.value) << c.angle;
}
