/*
 * Drives a live level in which the hero meets traps, and checks what has happened by which moment.
 * Most tests load a small level, drop the hero on the first floor and advance time in steps; power
 * changes at once, while death, the trap's removal and the level's result come later. The waits
 * add up from the drop, so changing one shifts the checks after it. The last test makes no drop
 * and calls the trap directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "ItemsTestLevel.h"
#include "battle/BattleRules.h"
#include "battle/Princess.h"
#include "battle/Trap.h"
#include "battle/TrapBear.h"
#include "battle/TrapSaw.h"
#include "platform/render/TextMesh.h"

namespace tl = testlevel;

namespace {

class Traps : public itemslevel::ItemsLevel {};

// A trap alone on the first floor of a two-floor tower, the hero at `power`.
LevelData TrapLevel(const std::string& prefab, MathOperator op, int number, int power) {
  // The trap stands alone, so the hero has nothing to walk on to. The enemies on the second floor
  // and in the second tower keep the level undecided when the hero survives.
  return tl::Level(
      GameplayType::ENEMIES, power,
      {tl::Tower({{tl::Spawn(prefab, number, op)}, {tl::Enemy(1)}}), tl::Tower({{tl::Enemy(1)}})});
}

}  // namespace

TEST_F(Traps, ApplyTheirArithmeticAndKillAHeroLeftWithNothing) {
  struct Case {
    const char* prefab;
    MathOperator op;
    int number, power;
    const char* label;
  } cases[] = {
      {"TrapSaw", MathOperator::SUB, 5, 3, "-5"},   // below nothing: 0, and dead
      {"TrapSaw", MathOperator::SUB, 5, 5, "-5"},   // exactly nothing: dead
      {"TrapBear", MathOperator::DIV, 2, 7, "÷2"},  // truncates to 3, lives
      {"TrapBear", MathOperator::SUB, 4, 9, "-4"},
      {"TrapSaw", MathOperator::MUL, 3, 4, "x3"},
      {"TrapBear", MathOperator::ADD, 2, 6, "+2"},
      {"TrapSaw", MathOperator::DIV, 3, 2, "÷3"},  // 2 / 3 = 0: dead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + " " + c.label + " on " + std::to_string(c.power));
    Load(TrapLevel(c.prefab, c.op, c.number, c.power));
    Trap* trap = first<Trap>(floor(0));
    ASSERT_NE(trap, nullptr);
    auto* label = trap->GetComponentInChildren<engine::TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.label);

    // Taken from BattleRules, so the scene has to agree with the plain arithmetic: 7 DIV 2 gives 3
    // in both.
    const int expected = BattleRules::Apply(c.power, c.op, c.number);
    const bool dies = BattleRules::TrapKills(expected);
    DropOn(floor(0));
    EXPECT_EQ(hero().CurrentPower(), expected) << "applied at once";
    // Measured from the drop, the checks fall at 0.25 s (still alive), 0.35 s (dead if the power
    // ran out) and 0.65 s (trap gone).
    Seconds(0.25);
    EXPECT_FALSE(hero().IsDead());
    Seconds(0.1);
    EXPECT_EQ(hero().IsDead(), dies) << "0.3 s after the trap";
    Seconds(0.3);
    EXPECT_TRUE(floor(0).Interactables().empty()) << "gone once closed";
    EXPECT_EQ(trap->transform()->localScale(), glm::vec3(0.0f));
    EXPECT_EQ(hero().controllable(), true) << "the trap hands control back";
    Seconds(2.0);
    EXPECT_EQ(result(), dies ? LevelResult::Lose : LevelResult::NotDecided);
  }
}

TEST_F(Traps, OnTheLastFloorTheHeroWalksOnToAWeakerEnemyByItself) {
  Load(tl::Level(GameplayType::ENEMIES, 10,
                 {tl::Tower({{tl::Spawn("TrapSaw", 1, MathOperator::SUB), tl::Enemy(3)}})}));
  DropOn(floor(0));
  // Kept before the trap closes, because it then leaves the floor's list.
  IInteractable* trap = hero().CurrentInteractable();
  Seconds(0.45);
  EXPECT_EQ(hero().CurrentInteractable(), trap) << "still closing";
  Seconds(0.35);
  IInteractable* enemy = floor(0).Interactables().front().interactable();
  EXPECT_EQ(hero().CurrentInteractable(), enemy) << "met without a drop";
  Seconds(3.0);
  // 10 - 1 = 9 beats the enemy's 3, and 9 + 3 = 12.
  EXPECT_EQ(hero().CurrentPower(), 12);
}

TEST_F(Traps, LeaveControlWithThePlayerWhenTheNextEnemyIsTooStrong) {
  Load(tl::Level(GameplayType::ENEMIES, 10,
                 {tl::Tower({{tl::Spawn("TrapBear", 2, MathOperator::DIV), tl::Enemy(6)}})}));
  DropOn(floor(0));
  Seconds(0.8);
  EXPECT_TRUE(hero().controllable());
  // 10 / 2 = 5 is less than the enemy's 6, so the enemy is still on the floor and the player
  // decides.
  EXPECT_EQ(hero().CurrentPower(), 5);
  EXPECT_EQ(floor(0).Interactables().size(), 1u);
}

TEST_F(Traps, AHeroTrappedToNothingNeverRunsToThePrincess) {
  Load(tl::Level(
      GameplayType::PRINCESS, 5,
      {tl::Tower({{tl::Spawn("TrapSaw", 5, MathOperator::SUB), tl::Spawn("Princess")}})}));
  auto* princess = dynamic_cast<Princess*>(floor(0).Interactables().back().interactable());
  ASSERT_NE(princess, nullptr);
  DropOn(floor(0));
  // 5 - 5 = 0 dooms the hero here; the exact comparison after the waits shows that no step was
  // taken.
  const glm::vec3 atTrap = hero().transform()->position();
  Frames(2);
  EXPECT_TRUE(princess->IsEndgame()) << "her lose pose from the next frame";
  EXPECT_EQ(princess->Anim()->GetCurrentAnimatorStateInfo(0).name, "Lose");
  Seconds(1.5);
  EXPECT_EQ(hero().transform()->position(), atTrap);
  EXPECT_NE(hero().CurrentInteractable(), princess);
  Seconds(1.0);
  EXPECT_EQ(result(), LevelResult::Lose);
}

TEST_F(Traps, RejectWhatNoFightAsksOfThem) {
  Load(TrapLevel("TrapSaw", MathOperator::SUB, 1, 5));
  Trap* trap = first<Trap>(floor(0));
  // Emptied so that the three errors counted below come from the two triggers and the Anim() call
  // inside the expectation.
  engine::Debug::ClearCaptured();
  trap->TriggerAnimDamage();
  trap->TriggerRagdoll();
  EXPECT_EQ(trap->Anim(), nullptr);
  EXPECT_EQ(gametest::Game::Errors().size(), 3u);
  EXPECT_EQ(hero().CurrentPower(), 5);
  EXPECT_EQ(floor(0).Interactables().size(), 1u);
}
