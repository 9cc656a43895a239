/*
 * Plays fights from the drop to their outcome and checks the hero's power, the clips, the timing
 * and the level's result. A drop settles the power on arrival, while the attack clip's events
 * later carry out the blow, the kill and the return of control, so the tests read the power at
 * once and then step time for the rest. Others follow what comes after a fight: moving on to the
 * last enemy, running to a goal, the reward clip or the win. The final test replays one fight and
 * demands identical numbers.
 */
#include <climits>

#include "HeroLevelFixture.h"
#include "platform/render/TextMesh.h"

using namespace herolevel;
using testlevel::Level;
using testlevel::Spawn;
using testlevel::Tower;

namespace {

TEST_F(HeroLevel, DoMathAppliesEachOperator) {
  Load(Level(GameplayType::ENEMIES, 10, {Tower({{testlevel::Enemy(1)}})}));
  // The rows cover the edges of the arithmetic. Subtraction stops at 0 (3 - 5 gives 0), division
  // drops the fraction towards zero (-7 / 2 gives -3), dividing by 0 leaves the power as it was,
  // addition stops at INT_MAX instead of overflowing, and an operator outside the enum changes
  // nothing.
  struct Case {
    int power;
    MathOperator op;
    int number;
    int expected;
  } cases[] = {
      {10, MathOperator::ADD, 11, 21},
      {3, MathOperator::SUB, 5, 0},
      {5, MathOperator::SUB, 5, 0},
      {12, MathOperator::SUB, 5, 7},
      {6, MathOperator::MUL, 2, 12},
      {7, MathOperator::DIV, 2, 3},
      {-7, MathOperator::DIV, 2, -3},
      {9, MathOperator::DIV, 0, 9},
      {INT_MAX, MathOperator::ADD, 1, INT_MAX},
      {8, static_cast<MathOperator>(9), 3, 8},
  };
  for (const Case& c : cases) {
    // DoMath works on the power it finds, so each row sets its own starting value.
    hero().SetCurrentPower(c.power);
    hero().DoMath(c.op, c.number);
    EXPECT_EQ(hero().CurrentPower(), c.expected)
        << c.power << " " << ToString(c.op) << " " << c.number;
  }
}

// One drop on an enemy: who wins, and the hero's power after it.
TEST_F(HeroLevel, PowerAfterAFightByTheEnemysOperatorAndWhoIsStronger) {
  // The enemy's operator applies only when the hero is strictly stronger: 20 against 4 with MUL
  // gives 80, while 10 against 10 gives 0 and a loss.
  struct Case {
    int hero;
    int enemy;
    MathOperator op;
    int expected;
    bool heroWins;
  } cases[] = {
      {11, 10, MathOperator::ADD, 21, true},  // absorbs the enemy
      {10, 10, MathOperator::ADD, 0, false},  // a tie goes to the enemy
      {5, 9, MathOperator::ADD, 0, false},   {20, 4, MathOperator::MUL, 80, true},
      {9, 3, MathOperator::DIV, 3, true},    {9, 3, MathOperator::SUB, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hero << " against " << c.enemy << " " << ToString(c.op));
    Fresh();
    // The second floor's enemy of power 1000 stays standing, so winning the first fight does not
    // empty the tower.
    Load(Level(GameplayType::ENEMIES, c.hero,
               {Tower({{Spawn("Enemy_Sword", c.enemy, c.op)}, {testlevel::Enemy(1000)}})}));
    ::Floor& fightFloor = floor(0);
    ASSERT_TRUE(first<::Enemy>(fightFloor));
    DropOn(fightFloor);
    EXPECT_EQ(hero().CurrentPower(), c.expected);  // decided on arrival
    // Long enough for the fight clip and, when the hero falls, for the 1.5 s that pass before the
    // loss is declared.
    Seconds(3.0);

    EXPECT_EQ(hero().CurrentPower(), c.expected);
    EXPECT_EQ(hero().IsDead(), !c.heroWins);
    // The beaten enemy leaves its floor, but an enemy that wins remains on it.
    EXPECT_EQ(fightFloor.Interactables().empty(), c.heroWins);
    if (c.heroWins) {
      EXPECT_TRUE(hero().controllable());
      EXPECT_EQ(hero().PowerText()->text(), std::to_string(c.expected));
    } else {
      EXPECT_FALSE(hero().PowerText()->gameObject()->activeSelf());
      EXPECT_EQ(result(), LevelResult::Lose);
    }
  }
}

TEST_F(HeroLevel, ATieKillsTheHeroAndTheLevelIsLostOneAndAHalfSecondsLater) {
  Load(Level(GameplayType::ENEMIES, 10,
             {Tower({{testlevel::Enemy(10)}, {testlevel::Enemy(1000)}})}));
  ::Enemy* enemy = first<::Enemy>(floor(0));
  DropOn(floor(0));
  EXPECT_EQ(hero().CurrentPower(), 0);
  EXPECT_FALSE(hero().controllable());

  // The enemy swings: the hero reels at its first blow and dies at its last.
  bool reeled = false;
  // The loop ends on the frame of death, so the waits below are measured from there. The limit of
  // 120 frames, 2 s, keeps a hero that never dies from hanging the test.
  for (int i = 0; i < 120 && !hero().IsDead(); ++i) {
    Frames(1);
    reeled = reeled || state().rfind("Damage", 0) == 0;
  }
  ASSERT_TRUE(hero().IsDead());
  EXPECT_TRUE(reeled);
  EXPECT_EQ(enemy->Anim()->GetCurrentAnimatorStateInfo(0).name.rfind("Attack", 0), 0u);
  // On death the body passes from the animator to physics, so the ragdoll is on and the animator
  // off.
  EXPECT_TRUE(hero().ragdollTrigger->IsRagdoll());
  EXPECT_FALSE(hero().Animator()->enabled());

  // The two waits close in on the delay: at 1.45 s nothing is decided, at 1.55 s the level is
  // lost.
  Seconds(1.45);
  EXPECT_EQ(result(), LevelResult::NotDecided);
  Seconds(0.1);
  EXPECT_EQ(result(), LevelResult::Lose);
  // The vector comparison also shows that the host heard of the ending exactly once.
  EXPECT_EQ(host.endings, std::vector<LevelResult>{LevelResult::Lose});
}

TEST_F(HeroLevel, AttackClipEventsReachTheHeroInOrder) {
  // Sits on the same game object as the hero's animator, where the clip events are delivered, and
  // only notes their names.
  struct Recorder : engine::Component {
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& function, int) override { events.push_back(function); }
  };
  Load(Level(GameplayType::ENEMIES, 10,
             {Tower({{testlevel::Enemy(2), testlevel::Enemy(3)}, {testlevel::Enemy(1000)}})}));
  auto* recorder = hero().Animator()->gameObject()->AddComponent<Recorder>();
  DropOn(floor(0));
  // The attack clip lasts 1 s, so its closing SetControllable has come by then.
  Seconds(1.2);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"TriggerFxAttack", "TriggerAttack",
                                                        "FinalAttack", "SetControllable"}));
  // 10 + 2: the second enemy on the floor was not fought, or its 3 would have been added.
  EXPECT_EQ(hero().CurrentPower(), 12);
}

// Two enemies on a tower's only floor: the first drop fights the first one only.
TEST_F(HeroLevel, TheLastEnemyOfATowerIsReachedByItselfWhenWeaker) {
  Load(Level(
      GameplayType::ENEMIES, 10,
      {Tower({{testlevel::Enemy(3), testlevel::Enemy(5)}}), Tower({{testlevel::Enemy(99)}})}));
  ::Floor& last = floor(0);
  // Fetched before the drop, while it still has index 1, because beaten enemies leave the list.
  engine::Ref<::Enemy> second = dynamic_cast<::Enemy*>(last.Interactables()[1].interactable());
  DropOn(last);
  EXPECT_EQ(hero().CurrentPower(), 13);

  // The end of the attack clip (1 s) moves the hero on in 0.25 s and the next fight starts;
  // the player is never asked.
  int frames = 0;
  // Counts the frames until the second fight changes the power. The 13 was reached on arrival, so
  // the count covers the rest of the first clip and the move.
  for (; frames < 150 && hero().CurrentPower() == 13; ++frames) {
    Frames(1);
    EXPECT_FALSE(hero().controllable());
  }
  EXPECT_NEAR(frames / 60.0, 1.0 + 0.25, 0.06);
  // 13 + 5: the second enemy was weaker than the hero's new power and was absorbed as well.
  EXPECT_EQ(hero().CurrentPower(), 18);
  EXPECT_EQ(hero().CurrentInteractable(), second.get());
  Seconds(1.2);
  EXPECT_TRUE(last.Interactables().empty());
}

TEST_F(HeroLevel, AStrongerLastEnemyWaitsForTheNextDrop) {
  Load(Level(
      GameplayType::ENEMIES, 10,
      {Tower({{testlevel::Enemy(3), testlevel::Enemy(40)}}), Tower({{testlevel::Enemy(99)}})}));
  ::Floor& last = floor(0);
  DropOn(last);
  // The clip ends near 1 s in; control comes back 0.1 s after.
  int frames = 0;
  // The remaining enemy has 40 against the hero's 13, so control must come back instead of a
  // second fight starting. The limit of 150 frames ends the wait if it does not.
  while (!hero().controllable() && frames < 150) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(hero().controllable());
  EXPECT_FALSE(hero().IsDragging());
  EXPECT_EQ(hero().CurrentPower(), 13);
  EXPECT_EQ(last.Interactables().size(), 1u);
  EXPECT_NEAR(frames / 60.0, 1.0 + 0.1, 0.06);
}

// Pairs a kind of level with the kind of goal the hero runs to there.
struct GoalRun {
  GameplayType level;
  InteractableType goal;
};

// HeroLevel already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class HeroRuns : public HeroLevel, public ::testing::WithParamInterface<GoalRun> {};

TEST_P(HeroRuns, TheHeroRunsToTheGoalBesideTheLastEnemy) {
  Load(Level(GetParam().level, 10, {Tower({{testlevel::Enemy(3), GoalSpawn(GetParam().goal)}})}));
  Goal* goal = dynamic_cast<Goal*>(floor(0).Interactables()[1].interactable());
  ASSERT_TRUE(goal);
  DropOn(floor(0));
  bool ran = false;
  for (int i = 0; i < 180 && goal->met == 0; ++i) {
    Frames(1);
    // isRunning is cleared again on arrival, so it has to be caught while the loop runs.
    ran = ran || hero().Animator()->GetBool("isRunning");
  }
  EXPECT_TRUE(ran);
  EXPECT_EQ(goal->met, 1);
  EXPECT_FALSE(hero().Animator()->GetBool("isRunning"));
  EXPECT_EQ(hero().CurrentInteractable(), goal);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, HeroRuns,
    ::testing::Values(GoalRun{GameplayType::TREASURE, InteractableType::TREASURE},
                      GoalRun{GameplayType::PRINCESS, InteractableType::PRINCESS}));

TEST_F(HeroLevel, AGoalOfAnotherLevelKindIsNotRunTo) {
  Load(Level(GameplayType::ENEMIES, 10,
             {Tower({{testlevel::Enemy(3), GoalSpawn(InteractableType::TREASURE)}})}));
  Goal* goal = dynamic_cast<Goal*>(floor(0).Interactables()[1].interactable());
  DropOn(floor(0));
  // Enough time for the 1 s clip and a run, so a goal wrongly approached would have been met.
  Seconds(2.5);
  EXPECT_EQ(goal->met, 0);
  EXPECT_TRUE(hero().controllable());
}

TEST_F(HeroLevel, TheRewardClipAfterADoubledPowerHandsNothingBack) {
  Load(
      Level(GameplayType::ENEMIES, 10, {Tower({{testlevel::Enemy(3)}, {testlevel::Enemy(1000)}})}));
  // The hero starts without control, so a clip that hands it back would be noticed. The flag set
  // next is what makes the GetItem clip hold back its closing SetControllable, and the clip clears
  // that flag.
  hero().SetControllable(false);
  hero().SetIsVidX2(true);
  hero().SetCurrentPower(20);
  hero().TriggerAnimGetItem();
  Seconds(1.5);
  EXPECT_FALSE(hero().IsVidX2());
  EXPECT_FALSE(hero().controllable());
}

TEST_F(HeroLevel, TheClipThatEmptiesTheLastTowerOfABonusLevelWinsIt) {
  Load(Level(GameplayType::BONUS, 10, {Tower({{GoalSpawn(InteractableType::TREASURE)}})}));
  Goal* chest = first<Goal>(floor(0));
  // The chest opens on the slash, leaving its floor, as a bonus chest does.
  hero().SetCurrentInteractable(chest);
  hero().TriggerAnimSlashBonus();
  // The floor has to be empty before the slash clip ends, since the end of that clip is when the
  // win is noticed.
  chest->floor->RemoveFromList(chest);
  Seconds(1.0);
  EXPECT_EQ(state(), "Win");
  Seconds(0.8);
  EXPECT_EQ(result(), LevelResult::Win);
}

TEST_F(HeroLevel, BonusAndSlapLevelsHideThePowerLabel) {
  struct Case {
    GameplayType type;
    bool shown;
  } cases[] = {{GameplayType::ENEMIES, true},
               {GameplayType::BONUS, false},
               {GameplayType::SLAPGIRL, false},
               {GameplayType::TREASURE, true}};
  for (const Case& c : cases) {
    Fresh();
    Load(Level(c.type, 10, {Tower({{GoalSpawn(InteractableType::TREASURE)}})}));
    // The label keeps its text even when it is hidden, so both are checked in each row.
    engine::TextMesh* label = hero().PowerText();
    EXPECT_EQ(label->gameObject()->activeSelf(), c.shown) << ToString(c.type);
    EXPECT_EQ(label->text(), "10");
  }
}

}  // namespace

namespace {

// Same seed, same drops: the same fights, clips and falling bodies, to the last limb.
TEST_F(HeroLevel, AFightPlaysOutTheSameWayEveryTime) {
  auto play = [this] {
    // Fresh seeds the random generator with the same value each time, which makes the clip numbers
    // drawn in both runs agree.
    Fresh();
    Load(Level(GameplayType::ENEMIES, 10,
               {Tower({{testlevel::Enemy(3), testlevel::Enemy(4)}, {testlevel::Enemy(1000)}})}));
    ::Enemy* enemy = first<::Enemy>(floor(0));
    DropOn(floor(0));
    Seconds(1.8);
    std::vector<float> out{static_cast<float>(hero().CurrentPower())};
    for (const auto& limb : enemy->ragdollTrigger->GetLimbRigidbodies()) {
      glm::vec3 p = limb->transform()->position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    out.push_back(hero().Animator()->GetFloat("attackIndex"));
    return out;
  };
  const std::vector<float> once = play();
  // The floats are compared exactly on purpose: a tolerance would hide small differences between
  // the runs.
  EXPECT_EQ(play(), once);
  // 10 + 3 shows that the fight took place, so the comparison is not between two runs in which
  // nothing happened.
  EXPECT_EQ(once.front(), 13.0f);
}

}  // namespace
