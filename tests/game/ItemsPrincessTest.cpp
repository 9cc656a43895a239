/*
 * Checks levels that end at a princess, and the scenes shown after a win or a loss. The first
 * tests play the level through: the hero is dropped, reaches her, and the result turns to Win
 * after a delay. The scene tests skip the play and call Init on the win or lose controller
 * directly, so what they show depends on the loaded level's type and not on a real result.
 */
#include <string>

#include <gtest/gtest.h>

#include "ItemsTestLevel.h"
#include "battle/EndgameLoseController.h"
#include "battle/EndgameWinController.h"
#include "battle/Princess.h"
#include "platform/anim/Animator.h"

namespace tl = testlevel;

namespace {

class PrincessLevels : public itemslevel::ItemsLevel {
 protected:
  void UntilDecided(double limit = 8.0) {
    // Steps of 0.05 s; if the limit passes first, the result is simply still NotDecided.
    for (double t = 0; t < limit && result() == LevelResult::NotDecided; t += 0.05) Seconds(0.05);
  }
  EndgameWinController& win() { return *gm().EndgameWinController(); }
  EndgameLoseController& lose() { return *gm().EndgameLoseController(); }
};

std::string StateOf(engine::Animator* animator) {
  return animator->GetCurrentAnimatorStateInfo(0).name;
}

}  // namespace

TEST_F(PrincessLevels, ReachingThePrincessWinsWhateverTheHerosPower) {
  // Her spawn carries the number 50, so these powers lie on both sides of it: 1 does not lose to
  // her and 1000 gains nothing.
  for (int power : {1, 10, 1000}) {
    SCOPED_TRACE(power);
    Load(tl::Level(GameplayType::PRINCESS, power, {tl::Tower({{tl::Spawn("Princess", 50)}})}));
    auto* princess = first<Princess>(floor(0));
    ASSERT_NE(princess, nullptr);
    DropOn(floor(0));
    EXPECT_EQ(hero().CurrentPower(), power) << "she changes no power";
    Frames(1);
    EXPECT_EQ(StateOf(princess->Anim()), "Win");
    const float dance = princess->Anim()->GetFloat("winIndex");
    // The dance varies, so only its range is checked. It starts at 1 here, while the win scene's
    // dances start at 3.
    EXPECT_GE(dance, 1.0f);
    EXPECT_LE(dance, 6.0f);
    UntilDecided();
    EXPECT_EQ(result(), LevelResult::Win);
    EXPECT_EQ(floor(0).Interactables().size(), 1u) << "she stays on her floor";
  }
}

TEST_F(PrincessLevels, TheLevelEndsOneSecondAfterThePrincessIsReached) {
  Load(tl::Level(GameplayType::PRINCESS, 5, {tl::Tower({{tl::Spawn("Princess")}})}));
  DropOn(floor(0));
  // One second to the request, and the level manager's 0.75 s after it.
  Seconds(1.7);
  // DropOn runs one more frame after the release, so about 1.72 s have passed here and 1.82 s at
  // the next check, on either side of 1.75 s.
  EXPECT_EQ(result(), LevelResult::NotDecided);
  Seconds(0.1);
  EXPECT_EQ(result(), LevelResult::Win);
}

TEST_F(PrincessLevels, AfterTheLastEnemyTheHeroRunsToThePrincessByItself) {
  Load(tl::Level(GameplayType::PRINCESS, 10, {tl::Tower({{tl::Enemy(3), tl::Spawn("Princess")}})}));
  // She stands behind the enemy on the same floor, so she is the last in the list; first() would
  // look at the enemy.
  auto* princess = dynamic_cast<Princess*>(floor(0).Interactables().back().interactable());
  DropOn(floor(0));
  UntilDecided();
  EXPECT_EQ(result(), LevelResult::Win);
  // There was a single drop, so he must have picked her as his next target himself. The power is
  // 10 + 3 from the enemy, with nothing added for her.
  EXPECT_EQ(hero().CurrentInteractable(), princess);
  EXPECT_EQ(hero().CurrentPower(), 13);
}

TEST_F(PrincessLevels, TheWinSceneShowsWhoDancesByLevelKind) {
  struct Case {
    GameplayType type;
    bool left, middle, princess, girls;
  } cases[] = {{GameplayType::PRINCESS, true, false, true, false},
               {GameplayType::SLAPGIRL, false, true, false, true},
               {GameplayType::ENEMIES, false, true, false, false},
               {GameplayType::BOSS, false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    // A lone enemy will do for each kind, since the scene is opened by Init and only the level's
    // type matters.
    Load(tl::Level(c.type, 5, {tl::Tower({{tl::Enemy(1)}})}));
    win().Init();
    // Gives the animators a frame to enter the state that is read below.
    Frames(1);
    EXPECT_TRUE(win().gameObject()->activeSelf());
    EXPECT_EQ(win().PlayerLeft->activeSelf(), c.left);
    EXPECT_EQ(win().PlayerMiddle->activeSelf(), c.middle);
    EXPECT_EQ(win().Princess->activeSelf(), c.princess);
    EXPECT_EQ(win().ThreeSome1->activeSelf(), c.girls);
    EXPECT_EQ(win().ThreeSome2->activeSelf(), c.girls);
    if (c.princess) {
      EXPECT_EQ(StateOf(win().PrincessAnimator()), "Win");
    }
    if (c.girls) {
      EXPECT_EQ(win().ThreeSome1Anim->GetFloat("danceIndex"), 6.0f);
    }
    if (c.middle && !c.girls) {
      EXPECT_EQ(win().PlayerAnimator()->GetFloat("danceIndex"), 1.0f);
    }
    win().gameObject()->SetActive(false);
  }
}

TEST_F(PrincessLevels, ThePrincessNeverDancesTheSameDanceTwiceInARow) {
  struct Case {
    // A draw that differs from the last dance is kept, as 6 after 3. A repeat moves on by one, as
    // 4 after 4 gives 5, and 6 after 6 wraps round to 3.
    int drawn, last, next;
  } cases[] = {{3, 4, 3}, {4, 4, 5}, {5, 5, 6}, {6, 6, 3}, {6, 3, 6}, {3, 3, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(EndgameWinController::NextPrincessDance(c.drawn, c.last), c.next)
        << c.drawn << " after " << c.last;

  Load(tl::Level(GameplayType::PRINCESS, 5, {tl::Tower({{tl::Spawn("Princess")}})}));
  // Lies outside the range 3 to 6, so the first dance has nothing to clash with. Load seeds the
  // random numbers, which keeps the 40 draws the same on each run.
  int previous = -1;
  for (int i = 0; i < 40; ++i) {
    win().Init();
    const int dance = static_cast<int>(win().PrincessAnimator()->GetFloat("winIndex"));
    EXPECT_GE(dance, 3);
    EXPECT_LE(dance, 6);
    EXPECT_NE(dance, previous);
    previous = dance;
  }
}

TEST_F(PrincessLevels, TheLoseSceneShowsTheGirlOnlyAfterAPrincessLevel) {
  for (GameplayType type : {GameplayType::PRINCESS, GameplayType::ENEMIES}) {
    SCOPED_TRACE(ToString(type));
    Load(tl::Level(type, 5, {tl::Tower({{tl::Enemy(1)}})}));
    lose().Init();
    const bool princess = type == GameplayType::PRINCESS;
    EXPECT_TRUE(lose().gameObject()->activeSelf());
    // The girl and stickMan1 appear together, and stickMan takes their place on other levels, so
    // exactly one of the two groups is visible.
    EXPECT_EQ(lose().StickGirl()->activeSelf(), princess);
    EXPECT_EQ(lose().stickMan1->activeSelf(), princess);
    EXPECT_EQ(lose().stickMan->activeSelf(), !princess);
  }
}
