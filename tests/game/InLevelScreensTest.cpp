/*
 * Drives the screens that open during a level, from the in-level buttons and the weapon and bonus
 * offers to the tutorial hint and the settings, in a booted game with scripted ads. A test loads a
 * level, opens a screen, taps a button and then reads back what changed: hero power and weapon,
 * display level, ads shown by placement, dialog text and which screens are still open. Loading
 * destroys the previous engine world and makes new ad and network fakes, so the order is load,
 * then take videos or network away, then open, then tap. References to screens and records of ads
 * do not carry over from one load to the next.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ItemsTestLevel.h"
#include "battle/LobbyManager.h"
#include "core/flow/BackKey.h"
#include "platform/core/Time.h"
#include "platform/services/IReachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ILevelInfo.h"
#include "ui/UISetting.h"
#include "ui/UiBonusLevel.h"
#include "ui/UiMainLobby.h"
#include "ui/UiPickingWeapon.h"
#include "ui/UiTutorial.h"
#include "ui/framework/PopupDialogCanvas.h"

namespace tl = testlevel;
using engine::AdKind;

namespace {

// The accessors look their object up on every call and dereference it unchecked, so they work only
// after Load. Load replaces the world, so a reference kept from before it would dangle.
class InLevelScreens : public itemslevel::ItemsLevel {
 protected:
  // One tower of two lone enemies, 1 and 2, both below the default power of 7. The level content
  // stays the same, so differences between tests come from the display level and the power.
  void LoadPlain(int displayLevel, int power = 7) {
    Load(tl::Level(GameplayType::ENEMIES, power, {tl::Tower({{tl::Enemy(1)}, {tl::Enemy(2)}})}),
         displayLevel);
  }
  UiController& ui() { return *gm().UiController(); }
  UiIngame& ingame() { return *ui().UiIngame(); }
  UiPickingWeapon& picking() { return *ui().UiPickingWeapon(); }
  UiBonusLevel& bonus() { return *ui().UiBonusLevel(); }
  // Read from the game manager's level data, so a skip shows here as soon as the data has
  // advanced.
  int displayLevel() { return gm().DataLevel()->DisplayLevel(); }
  // Opens a screen and lets it start (its buttons are bound then).
  void Open(UICanvas& screen) {
    screen.Show(true, true);
    Frames(1);
  }
  // Presses as a person would; the press must be taken.
  void Tap(engine::Button* button) {
    // A failed ASSERT leaves only this helper, not the calling test: the frame below is skipped
    // and the test's later checks still run against the untouched screen.
    std::string why;
    ASSERT_TRUE(button->Press(&why)) << why;
    Frames(1);
  }
  // Gives an empty string both when no dialog exists and when it is hidden, so the text of a
  // dialog already closed is not taken for a new message.
  std::string Dialog() {
    PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
    return dialog && dialog->IsShow() ? dialog->text->text() : "";
  }
  // Load installs a new mediation fake with videos available, so this must be called after the
  // load it is meant for. It withdraws the rewarded and the interstitial unit besides clearing the
  // fill flag.
  void NoVideo() {
    mediation->fill = false;
    mediation->SetReady(world->System<AdManagerSettings>().rewardedAdUnitId, false);
    mediation->SetReady(world->System<AdManagerSettings>().interstitialAdUnitId, false);
  }
  // Leaves the videos themselves ready; only the network goes. Like NoVideo it lasts until the
  // next Load, which installs a new reachability fake.
  void Offline() { reachability->reachability = engine::NetworkReachability::NotReachable; }
  // Plays until the camera introduction has handed the level over, at most 8 seconds.
  void UntilInGame() {
    // Running out of steps is not reported here, so a test that depends on the level being in play
    // checks the state itself afterwards.
    for (int i = 0; i < 80 && gm().GameStateController()->CurrentGameState() != GameState::IN_GAME;
         ++i)
      Seconds(0.1);
  }
};

}  // namespace

TEST_F(InLevelScreens, TheInLevelButtonsShowFromTheThirdLevelAndAskForVideosFromTheSecond) {
  // Two thresholds are at work: level 2 already asks for videos while its buttons are still
  // hidden, and level 3 has both.
  struct Case {
    int level;
    bool buttons, ads;
  } cases[] = {{1, false, false}, {2, false, true}, {3, true, true}, {8, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("display level " + std::to_string(c.level));
    LoadPlain(c.level);
    Open(ingame());
    for (engine::Button* b :
         {ingame().BtnRestart(), ingame().BtnSkip(), ingame().BtnHome(), ingame().btnX2.get()}) {
      // Hidden buttons are switched off as objects, yet they stay interactable.
      EXPECT_EQ(b->gameObject()->activeSelf(), c.buttons) << b->name();
      EXPECT_TRUE(b->interactable());
    }
    EXPECT_EQ(ingame().isShowAd, c.ads);
    EXPECT_EQ(ingame().levelText->text(), " " + std::to_string(c.level));
    EXPECT_EQ(ingame().levelDescription->text(), "拿下他们！");
  }
}

TEST_F(InLevelScreens, TheGoalLineNamesEachLevelKind) {
  struct Case {
    GameplayType type;
    const char* line;
  } cases[] = {{GameplayType::ENEMIES, "拿下他们！"}, {GameplayType::TREASURE, "找到宝藏"},
               {GameplayType::PRINCESS, "拯救她！"},  {GameplayType::BOSS, "击倒巨人！"},
               {GameplayType::BONUS, "Bonus level"},  {GameplayType::SLAPGIRL, "拯救女孩"}};
  // Description needs no loaded level, so the whole table is checked directly; the princess level
  // below then shows that the screen really displays the line for its own level's kind.
  for (const Case& c : cases) EXPECT_EQ(UiIngame::Description(c.type), c.line);
  Load(tl::Level(GameplayType::PRINCESS, 5, {tl::Tower({{tl::Spawn("Princess")}})}));
  Open(ingame());
  EXPECT_EQ(ingame().levelDescription->text(), "拯救她！");
}

TEST_F(InLevelScreens, DoublingThePowerPaysWithAVideoAndKeepsTheScreenOpen) {
  LoadPlain(3, 7);
  Open(ingame());
  Tap(ingame().btnX2.get());
  EXPECT_EQ(Shown(AdKind::Rewarded), std::vector<std::string>{"video_reward_x2Ingame"});
  // 7 doubled is 14, and the second tap doubles the current 14 to 28 rather than adding the
  // starting 7 again.
  EXPECT_EQ(hero().CurrentPower(), 14);
  EXPECT_TRUE(hero().IsVidX2());
  EXPECT_NE(hero().CurrentWeapon(), nullptr) << "a random weapon in hand";
  EXPECT_TRUE(ingame().IsShow());
  // Three seconds in steps of 0.1. The second tap needs another rewarded video, so it has to wait
  // until the next one is loaded.
  for (int i = 0; i < 30; ++i) Seconds(0.1);  // the reward clip, then the ad reloads
  Tap(ingame().btnX2.get());
  EXPECT_EQ(hero().CurrentPower(), 28) << "a second tap doubles again";
}

TEST_F(InLevelScreens, APaidButtonWithoutAVideoSaysSoAndChangesNothing) {
  struct Case {
    bool offline;
    const char* message;
  } cases[] = {{false, "No Video!"}, {true, "No Internet!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Level 3 is needed here: it is the first of the levels tested above that both shows these
    // buttons and asks for videos.
    LoadPlain(3, 7);
    c.offline ? Offline() : NoVideo();
    Open(ingame());
    Tap(ingame().btnX2.get());
    EXPECT_EQ(Dialog(), c.message);
    EXPECT_EQ(hero().CurrentPower(), 7);
    // Closing the dialog makes Dialog() empty again, so the check after the skip tap cannot pass
    // on the message left by the doubling button.
    PopupDialogCanvas::Instance()->Hide();
    Tap(ingame().BtnSkip());
    EXPECT_EQ(Dialog(), c.message);
    EXPECT_EQ(displayLevel(), 3);
    EXPECT_TRUE(ingame().IsShow());
    EXPECT_TRUE(Shown(AdKind::Rewarded).empty());
  }
}

TEST_F(InLevelScreens, TheFirstLevelGrantsWithoutAVideo) {
  LoadPlain(1, 7);
  Open(ingame());
  // The button's object is inactive on level 1, so the handler is called directly instead of
  // through Tap.
  ingame().OnClickBtnX2();
  EXPECT_EQ(hero().CurrentPower(), 14);
  EXPECT_TRUE(Shown(AdKind::Rewarded).empty());
}

TEST_F(InLevelScreens, SkipAdvancesTheLevelRestartDoesNotAndHomeShowsAnInterstitial) {
  LoadPlain(3);
  Open(ingame());
  Tap(ingame().BtnSkip());
  EXPECT_EQ(Shown(AdKind::Rewarded), std::vector<std::string>{"video_reward_skip"});
  EXPECT_EQ(displayLevel(), 4);
  EXPECT_FALSE(ingame().IsShow());

  // Each of the three buttons closes the screen, and a new load also starts an empty ad record, so
  // the exact lists compared here hold just the one ad of this tap.
  LoadPlain(3);
  Open(ingame());
  Tap(ingame().BtnRestart());
  EXPECT_EQ(Shown(AdKind::Rewarded), std::vector<std::string>{"video_reward_start"});
  EXPECT_EQ(displayLevel(), 3);
  EXPECT_FALSE(ingame().IsShow());

  LoadPlain(3);
  Open(ingame());
  Tap(ingame().BtnHome());
  EXPECT_EQ(Shown(AdKind::Interstitial), std::vector<std::string>{"ingame_home"});
  EXPECT_TRUE(Shown(AdKind::Rewarded).empty());
  EXPECT_FALSE(ingame().IsShow());
}

TEST_F(InLevelScreens, TheWeaponOfferIsAFifthOfThePower) {
  // The bonus is the power divided by 5, rounded down, but at least 1: 4 gives 0 and is raised to
  // 1, 9 gives 1, and 23 gives 4.
  struct Case {
    int power;
    const char* bonus;
  } cases[] = {{1, "+1"}, {4, "+1"}, {5, "+1"}, {9, "+1"}, {10, "+2"}, {23, "+4"}, {100, "+20"}};
  LoadPlain(6);
  for (const Case& c : cases) {
    // The power is set before the screen opens because the offer is worked out on opening; hiding
    // it at the end of the row lets the next row open it afresh.
    hero().SetCurrentPower(c.power);
    Open(picking());
    EXPECT_EQ(picking().powerText1->text(), c.bonus) << c.power;
    EXPECT_EQ(picking().powerText2->text(), c.bonus) << c.power;
    picking().Show(false, true);
  }
}

TEST_F(InLevelScreens, TheTwoWeaponsOnOfferAreNeverOfOneKind) {
  LoadPlain(6);
  std::set<std::pair<WeaponType, WeaponType>> seen;
  // Load seeds the random generator with a fixed number, so these 200 offers are the same on each
  // run and the set of pairs below is repeatable.
  for (int i = 0; i < 200; ++i) {
    Open(picking());
    const WeaponType one = WeaponTypeOfIndex(picking().weapon1);
    const WeaponType two = WeaponTypeOfIndex(picking().weapon2);
    EXPECT_NE(one, two);
    // lastIndex holds the kind of the first weapon, not its place in the weapon list; the sprite
    // below is looked up by that place.
    EXPECT_EQ(static_cast<int>(one), picking().lastIndex);
    EXPECT_EQ(picking().weaponImage1->sprite(), picking().listSprite.at(picking().weapon1));
    seen.insert({one, two});
    picking().Show(false, true);
  }
  // A repeated kind steps on to the next, SWORD wrapping to AXE.
  EXPECT_TRUE(seen.count({WeaponType::SWORD, WeaponType::AXE}));
  // Pairs are ordered, so four kinds give 4 × 3 = 12 pairs of different kinds, and all of them
  // must have come up.
  EXPECT_EQ(seen.size(), 12u);
}

TEST_F(InLevelScreens, TakingAWeaponPaysWithAVideoThenTheIntroductionPlays) {
  LoadPlain(6, 23);
  Open(picking());
  // Read before the tap, which closes the screen; the same index then finds the weapon in the
  // hero's own list.
  const int offered = picking().weapon2;
  Tap(picking().btnWeapon2.get());
  EXPECT_EQ(Shown(AdKind::Rewarded), std::vector<std::string>{"video_reward_pickWeapon"});
  EXPECT_FALSE(picking().IsShow());
  // 23 plus the offered fifth, 23 / 5 = 4, makes 27.
  EXPECT_EQ(hero().CurrentPower(), 27);
  EXPECT_EQ(hero().CurrentWeapon(), hero().ListWeapons().at(offered).get());
  EXPECT_EQ(hero().currentWeaponType(), WeaponTypeOfIndex(offered));
  UntilInGame();
  EXPECT_EQ(gm().GameStateController()->CurrentGameState(), GameState::IN_GAME);
  EXPECT_TRUE(ingame().IsShow());
}

TEST_F(InLevelScreens, AWeaponOfferWithoutAVideoStaysAndDecliningGoesOnEmptyHanded) {
  LoadPlain(6, 23);
  NoVideo();
  Open(picking());
  Tap(picking().btnWeapon1.get());
  EXPECT_EQ(Dialog(), "No Video!");
  EXPECT_TRUE(picking().IsShow());
  EXPECT_EQ(hero().CurrentPower(), 23);
  EXPECT_EQ(hero().CurrentWeapon(), nullptr);

  // The refused offer must leave the hero as he was, so that declining is tested from 23 and empty
  // hands; the level then still reaches play.
  PopupDialogCanvas::Instance()->Hide();
  Tap(picking().btnNoThanks.get());
  EXPECT_FALSE(picking().IsShow());
  EXPECT_EQ(hero().CurrentPower(), 23);
  UntilInGame();
  EXPECT_EQ(gm().GameStateController()->CurrentGameState(), GameState::IN_GAME);
}

TEST_F(InLevelScreens, TheBonusOfferSkipsTheLevelOrOpensItForAVideo) {
  auto bonusLevel = [] {
    LevelData level = tl::Level(GameplayType::BONUS, 5, {tl::Tower({{tl::Spawn("BonusChest")}})});
    // With the VIDEO unlock type the level has to be opened first. The checks below use this field
    // to tell whether that has happened.
    level.levelManagerData.UnlockType = UnlockType::VIDEO;
    return level;
  };
  Load(bonusLevel(), 6);
  Open(bonus());
  Tap(bonus().btnSkip.get());
  EXPECT_EQ(displayLevel(), 7);
  EXPECT_FALSE(bonus().IsShow());
  EXPECT_TRUE(mediation->calls.empty() || Shown(AdKind::Rewarded).empty());

  Load(bonusLevel(), 6);
  Open(bonus());
  Tap(bonus().btnWatchVideo.get());
  // The placement is the same one the in-level skip button uses, though this button keeps the
  // level, so the display level is what tells the two apart.
  EXPECT_EQ(Shown(AdKind::Rewarded), std::vector<std::string>{"video_reward_skip"});
  EXPECT_EQ(displayLevel(), 6) << "watching does not skip";
  // A watched video turns the unlock type to NORMAL and leads on to the weapon offer instead of
  // straight into play.
  EXPECT_EQ(LobbyManager::instance()->LevelManagerData().UnlockType, UnlockType::NORMAL);
  EXPECT_FALSE(bonus().IsShow());
  EXPECT_TRUE(picking().IsShow());

  for (bool offline : {false, true}) {
    Load(bonusLevel(), 6);
    offline ? Offline() : NoVideo();
    Open(bonus());
    Tap(bonus().btnWatchVideo.get());
    EXPECT_EQ(Dialog(), offline ? "No Internet!" : "No Video!");
    EXPECT_TRUE(bonus().IsShow());
    // A refused video must not unlock the level: the type stays VIDEO, the offer stays open and
    // the weapon offer does not appear.
    EXPECT_EQ(LobbyManager::instance()->LevelManagerData().UnlockType, UnlockType::VIDEO);
    EXPECT_FALSE(picking().IsShow());
  }
}

TEST_F(InLevelScreens, AHintShownAgainStartsItsSequenceFromTheBeginning) {
  LoadPlain(1);
  UiTutorial& tutorial = *ui().UiTutorial();
  for (engine::GameObject* group :
       {tutorial.Tut1(), tutorial.Tut2(), tutorial.Tut3(), tutorial.Tut4()})
    EXPECT_FALSE(group->activeSelf()) << "hidden from the start";

  engine::Transform* hand = tutorial.FirstHand()->transform();
  auto* handImage = tutorial.FirstHand()->GetComponent<engine::Image>();
  auto* arrow = tutorial.FirstArrow()->GetComponent<engine::Image>();
  // Taken before the first play, so the exact comparisons after turning off and on again are
  // against the untouched position.
  const glm::vec3 start = hand->localPosition();
  tutorial.TurnOnTut1();
  EXPECT_TRUE(tutorial.Tut1()->activeSelf());
  Seconds(1.39);  // grown in (0.4 s), then almost moved (1 s) while the arrow filled
  // 1.39 s stops just short of the 1.4 s at which the move ends, hence the tolerances on the
  // hand's position and the arrow's fill.
  EXPECT_NEAR(hand->localPosition().x, UiTutorial::kFirstHandX, 3.0f);
  EXPECT_NEAR(arrow->fillAmount(), 1.0f, 0.02f);
  EXPECT_EQ(handImage->color().a, 1.0f);

  tutorial.TurnOffTut1();
  EXPECT_FALSE(tutorial.Tut1()->activeSelf());
  EXPECT_EQ(hand->localPosition(), start);
  EXPECT_EQ(handImage->color().a, 0.0f);
  EXPECT_EQ(arrow->fillAmount(), 0.0f);

  tutorial.TurnOnTut1();
  // 0.3 s lies within the 0.4 s of growing in, so the hand must already be visible but not yet
  // moving. A sequence resumed midway would have moved it.
  Seconds(0.3);
  EXPECT_EQ(hand->localPosition(), start) << "from the beginning again";
  EXPECT_GT(handImage->color().a, 0.5f);
}

// In every level the settings button pauses the game; the settings' back button, or the back
// key, closes them into the running level (not the lobby) and the game goes on.
TEST_F(InLevelScreens, TheSettingsButtonPausesTheLevelAndBackResumesIt) {
  for (int level : {1, 3}) {
    for (bool backKey : {false, true}) {
      SCOPED_TRACE(std::to_string(level) + (backKey ? " back key" : " back button"));
      LoadPlain(level);
      UntilInGame();
      Open(ingame());  // as the level's start does
      // Remembered so the last checks can require the very state from before the pause, not just
      // some playable one.
      const GameState state = gm().GameStateController()->CurrentGameState();
      UISetting& settings = *ui().UiSetting();
      Tap(ingame().btnSetting.get());
      EXPECT_TRUE(settings.IsShow());
      EXPECT_EQ(engine::Time::timeScale(), 0.0f);
      // On level 1 the skip button is hidden anyway, so a refused press would say nothing about
      // the settings covering it.
      if (level >= 3) {
        EXPECT_FALSE(ingame().btnSkip->Press()) << "the settings lie over it";
      }
      if (backKey)
        EXPECT_TRUE(BackKey::Press());
      else
        Tap(settings.btnBack.get());
      EXPECT_FALSE(settings.IsShow());
      EXPECT_EQ(engine::Time::timeScale(), 1.0f);
      EXPECT_FALSE(ui().UiMainLobby()->IsShow());
      EXPECT_TRUE(ingame().IsShow());
      EXPECT_EQ(gm().GameStateController()->CurrentGameState(), state);
      // With the settings closed a further back press finds nothing to close and reports false, so
      // it cannot drop the player out of the level.
      EXPECT_FALSE(BackKey::Press()) << "the level itself has no back";
    }
  }
}
