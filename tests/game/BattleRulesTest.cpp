#include <climits>
#include <gtest/gtest.h>

#include "battle/BattleRules.h"
#include "tests/game/LevelDataTestBuilder.h"

using namespace testlevel;

namespace {

constexpr MathOperator ADD = MathOperator::ADD;
constexpr MathOperator SUB = MathOperator::SUB;
constexpr MathOperator MUL = MathOperator::MUL;
constexpr MathOperator DIV = MathOperator::DIV;

std::vector<BattleRules::Encounter> DropOk(BattleRules& rules, int floor) {
  auto met = rules.Drop(floor);
  EXPECT_TRUE(met.has_value()) << "drop on floor " << floor << " refused";
  return met.value_or(std::vector<BattleRules::Encounter>{});
}

}  // namespace

TEST(BattleRules, ArithmeticOfEveryOperator) {
  struct Case {
    int power;
    MathOperator op;
    int number;
    int expected;
  };
  const Case cases[] = {
      {10, ADD, 5, 15},
      {10, SUB, 4, 6},
      {3, SUB, 5, 0},  // never below 0 through SUB
      {5, SUB, 5, 0},
      {5, SUB, -3, 8},
      {6, MUL, 2, 12},
      {6, MUL, 0, 0},
      {7, DIV, 2, 3},    // truncates
      {-7, DIV, 2, -3},  // toward zero
      {1, DIV, 3, 0},
      {7, DIV, 0, 7},              // a division by 0 leaves the power as it is
      {INT_MAX, ADD, 1, INT_MAX},  // saturates instead of wrapping negative
      {INT_MAX / 2 + 1, MUL, 2, INT_MAX},
      {INT_MAX, MUL, -2, INT_MIN},
      {INT_MIN, DIV, -1, INT_MAX},
      {5, static_cast<MathOperator>(9), 3, 5},  // not an operator: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.power << " " << ToString(c.op) << " " << c.number);
    EXPECT_EQ(BattleRules::Apply(c.power, c.op, c.number), c.expected);
  }
}

TEST(BattleRules, DecisionsLandingAndFloorOrder) {
  EXPECT_FALSE(BattleRules::HeroWins(10, 10));  // a tie goes to the opponent
  EXPECT_TRUE(BattleRules::HeroWins(11, 10));
  EXPECT_TRUE(BattleRules::TrapKills(0));
  EXPECT_FALSE(BattleRules::TrapKills(1));
  EXPECT_EQ(BattleRules::LandingGap(1, InteractableType::ENEMY), 2);  // the finishing move
  EXPECT_EQ(BattleRules::LandingGap(1, InteractableType::TRAP), 1);
  EXPECT_EQ(BattleRules::LandingGap(2, InteractableType::ENEMY), 1);

  using V = std::vector<int>;
  EXPECT_EQ(BattleRules::FloorListOrder(TowerType::HORIZONTAL, 3, false), (V{0, 1, 2}));
  EXPECT_EQ(BattleRules::FloorListOrder(TowerType::VERTICAL, 4, false), (V{0, 2, 1, 3}));
  EXPECT_EQ(BattleRules::FloorListOrder(TowerType::VERTICAL, 3, false), (V{0, 2, 1}));
  EXPECT_EQ(BattleRules::FloorListOrder(TowerType::VERTICAL, 3, true), (V{0}));
}

TEST(BattleRules, EnemyFights) {
  {  // a tie: the enemy attacks and the hero ends at 0
    BattleRules rules(Level(GameplayType::ENEMIES, 10, {Tower({{Enemy(10)}, {Enemy(3)}})}));
    DropOk(rules, 0);
    EXPECT_EQ(rules.result(), LevelResult::Lose);
    EXPECT_EQ(rules.power(), 0);
  }
  {  // a weaker enemy is absorbed; the last enemy of an enemy level wins it
    BattleRules rules(Level(GameplayType::ENEMIES, 11, {Tower({{Enemy(10)}})}));
    DropOk(rules, 0);
    EXPECT_EQ(rules.power(), 21);
    EXPECT_EQ(rules.result(), LevelResult::Win);
  }
}

TEST(BattleRules, SecondEnemyOnATowersLastFloorIsMetByItselfWhenWeaker) {
  BattleRules weaker(Level(GameplayType::ENEMIES, 10, {Tower({{Enemy(5), Enemy(3)}})}));
  auto met = DropOk(weaker, 0);
  ASSERT_EQ(met.size(), 2u);
  EXPECT_FALSE(met[0].automatic);
  EXPECT_TRUE(met[1].automatic);
  EXPECT_EQ(met[1].powerAfter, 18);
  EXPECT_EQ(weaker.result(), LevelResult::Win);

  // Stronger: control comes back, and the next drop on the same floor meets it.
  BattleRules stronger(Level(GameplayType::ENEMIES, 10, {Tower({{Enemy(5), Enemy(20)}})}));
  EXPECT_EQ(DropOk(stronger, 0).size(), 1u);
  EXPECT_EQ(stronger.result(), LevelResult::NotDecided);
  EXPECT_EQ(stronger.DropTargets(), std::vector<int>{0});
  DropOk(stronger, 0);
  EXPECT_EQ(stronger.result(), LevelResult::Lose);

  // Not the tower's last floor: no move by itself.
  BattleRules twoFloors(
      Level(GameplayType::ENEMIES, 10, {Tower({{Enemy(5), Enemy(3)}, {Enemy(1)}})}));
  EXPECT_EQ(DropOk(twoFloors, 0).size(), 1u);
}

TEST(BattleRules, Traps) {
  struct Case {
    int power;
    MathOperator op;
    int number;
    int after;
    LevelResult result;
  };
  const Case cases[] = {
      {3, SUB, 5, 0, LevelResult::Lose},       {5, SUB, 5, 0, LevelResult::Lose},
      {7, DIV, 2, 3, LevelResult::NotDecided}, {1, DIV, 2, 0, LevelResult::Lose},
      {10, MUL, 0, 0, LevelResult::Lose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.power << " " << ToString(c.op) << " " << c.number);
    BattleRules rules(
        Level(GameplayType::ENEMIES, c.power, {Tower({{Trap(c.op, c.number)}, {Enemy(1)}})}));
    DropOk(rules, 0);
    EXPECT_EQ(rules.power(), c.after);
    EXPECT_EQ(rules.result(), c.result);
  }
  // On the tower's last floor, with one weaker enemy behind it, the hero goes on by itself.
  BattleRules last(Level(GameplayType::ENEMIES, 10, {Tower({{Trap(SUB, 2), Enemy(4)}})}));
  auto met = DropOk(last, 0);
  ASSERT_EQ(met.size(), 2u);
  EXPECT_TRUE(met[1].automatic);
  EXPECT_EQ(last.power(), 12);
  EXPECT_EQ(last.result(), LevelResult::Win);
}

TEST(BattleRules, GoalsOfTreasurePrincessBonusAndSlapGirlLevels) {
  {  // after the enemy beside the chest, the hero runs to it in the last tower
    BattleRules rules(
        Level(GameplayType::TREASURE, 10,
              {Tower({{Enemy(2)}}), Tower({{Enemy(5), Spawn("Treasure")}, {Enemy(50)}})}));
    DropOk(rules, 0);
    EXPECT_EQ(rules.currentTower(), 1);
    auto met = DropOk(rules, 0);
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(met[1].kind, TemplateKind::Treasure);
    EXPECT_TRUE(met[1].automatic);
    EXPECT_EQ(rules.result(), LevelResult::Win);
  }
  {  // a trap that leaves power 0 does not send the hero to the princess
    BattleRules rules(
        Level(GameplayType::PRINCESS, 10, {Tower({{Trap(SUB, 20), Spawn("Princess")}})}));
    EXPECT_EQ(DropOk(rules, 0).size(), 1u);
    EXPECT_EQ(rules.result(), LevelResult::Lose);
  }
  {  // the princess wins whatever the power
    BattleRules rules(Level(GameplayType::PRINCESS, 1, {Tower({{Spawn("Princess")}})}));
    DropOk(rules, 0);
    EXPECT_EQ(rules.result(), LevelResult::Win);
  }
  {  // bonus: won when the last chest of the last tower is open
    BattleRules rules(Level(
        GameplayType::BONUS, 10,
        {Tower({{Spawn("BonusChest")}, {Spawn("BonusChest")}}), Tower({{Spawn("BonusChest")}})}));
    DropOk(rules, 0);
    DropOk(rules, 1);
    EXPECT_EQ(rules.currentTower(), 1);
    EXPECT_EQ(rules.result(), LevelResult::NotDecided);
    DropOk(rules, 0);
    EXPECT_EQ(rules.result(), LevelResult::Win);
  }
  {  // slap girls: floors never leave the tower's list
    BattleRules rules(Level(
        GameplayType::SLAPGIRL, 10,
        {Tower({{Spawn("PrincessSlap")}, {Spawn("PrincessSlap")}, {Spawn("PrincessSlap")}})}));
    DropOk(rules, 0);
    DropOk(rules, 1);
    EXPECT_EQ(rules.ListFloors(0).size(), 3u);
    DropOk(rules, 2);
    EXPECT_EQ(rules.result(), LevelResult::Win);
  }
  {  // in a bonus level the final blow does nothing: the enemy stays and pays again
    BattleRules rules(Level(GameplayType::BONUS, 10, {Tower({{Enemy(3)}, {Spawn("BonusChest")}})}));
    DropOk(rules, 0);
    DropOk(rules, 0);
    EXPECT_EQ(rules.power(), 16);
    EXPECT_EQ(rules.InteractablesLeft(0, 0), 1);
  }
  {  // an enemy level is won once its last tower holds no enemy, traps or not
    BattleRules rules(Level(GameplayType::ENEMIES, 10, {Tower({{Enemy(3)}, {Trap(DIV, 2)}})}));
    DropOk(rules, 0);
    EXPECT_EQ(rules.result(), LevelResult::Win);
    EXPECT_EQ(rules.power(), 13);
  }
}

TEST(BattleRules, BossFightAfterTheLastTower) {
  struct Case {
    int power;
    LevelResult result;
    int after;
  };
  // The tower's enemy adds 1: 50 against a boss of 50 is a tie, which the boss wins.
  for (const Case& c : {Case{49, LevelResult::Lose, 0}, Case{50, LevelResult::Win, 101}}) {
    BattleRules rules(BossLevel(c.power, 50, {Tower({{Enemy(1)}})}));
    auto met = DropOk(rules, 0);
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(met[1].kind, TemplateKind::Boss);
    EXPECT_EQ(met[1].tower, -1);
    EXPECT_TRUE(met[1].automatic);
    EXPECT_EQ(rules.result(), c.result);
    EXPECT_EQ(rules.power(), c.after);
  }
  // The boss needs every interactable gone, not just the enemies.
  BattleRules rules(BossLevel(10, 5, {Tower({{Enemy(1)}, {Buff(ADD, 1)}})}));
  DropOk(rules, 0);
  EXPECT_EQ(rules.result(), LevelResult::NotDecided);
  DropOk(rules, 1);
  EXPECT_EQ(rules.result(), LevelResult::Win);
}

TEST(BattleRules, KeyUnlocksTheLockedFloorOfItsTower) {
  BattleRules rules(Level(GameplayType::ENEMIES, 10, {Tower({{Enemy(3), Key()}, {Enemy(5)}}, 1)}));
  EXPECT_TRUE(rules.IsLocked(0, 1));
  EXPECT_EQ(rules.DropTargets(), std::vector<int>{0});
  EXPECT_FALSE(rules.Drop(1).has_value());
  DropOk(rules, 0);
  EXPECT_TRUE(rules.IsLocked(0, 1));
  DropOk(rules, 0);  // the key
  EXPECT_FALSE(rules.IsLocked(0, 1));
  EXPECT_EQ(rules.DropTargets(), std::vector<int>{1});
  DropOk(rules, 1);
  EXPECT_EQ(rules.result(), LevelResult::Win);
}

TEST(BattleRules, FloorListsChangeAsTheHeroMovesOn) {
  // Horizontal: an emptied floor leaves its tower's list once the hero is dropped elsewhere.
  BattleRules h(Level(GameplayType::ENEMIES, 10, {Tower({{Enemy(1)}, {Enemy(2)}, {Enemy(3)}})}));
  DropOk(h, 1);
  EXPECT_EQ(h.ListFloors(0), (std::vector<int>{0, 1, 2}));
  DropOk(h, 0);
  EXPECT_EQ(h.ListFloors(0), (std::vector<int>{0, 2}));
  auto met = DropOk(h, 1);
  EXPECT_EQ(met[0].dataFloor, 2);
  EXPECT_EQ(h.result(), LevelResult::Win);

  // Vertical: floors side by side, listed evens then odds, lockPos counting in that order; an
  // emptied floor stays in the list.
  BattleRules v(Level(
      GameplayType::ENEMIES, 10,
      {Tower({{Enemy(1)}, {Enemy(2)}, {Enemy(3), Key()}, {Enemy(4)}}, 3), Tower({{Enemy(15)}})},
      TowerType::VERTICAL));
  EXPECT_EQ(v.ListFloors(0), (std::vector<int>{0, 2, 1, 3}));
  EXPECT_TRUE(v.IsLocked(0, 3));
  met = DropOk(v, 1);
  EXPECT_EQ(met[0].dataFloor, 2);
  DropOk(v, 1);  // its key
  DropOk(v, 0);
  DropOk(v, 2);
  EXPECT_EQ(v.ListFloors(0).size(), 4u);
  DropOk(v, 3);
  EXPECT_EQ(v.currentTower(), 1);
  DropOk(v, 0);
  EXPECT_EQ(v.result(), LevelResult::Win);
}

TEST(BattleRules, TowerAdvanceNeedsEveryInteractableAndKeysTheStateAlike) {
  LevelData level = Level(GameplayType::ENEMIES, 10,
                          {Tower({{Enemy(1)}, {Trap(SUB, 1)}}), Tower({{Enemy(100)}, {Enemy(2)}})});
  BattleRules a(level);
  DropOk(a, 0);
  EXPECT_EQ(a.currentTower(), 0);  // the trap is still there
  BattleRules b = a;               // copies play on their own
  DropOk(a, 1);
  EXPECT_EQ(a.currentTower(), 1);
  EXPECT_EQ(b.currentTower(), 0);

  BattleRules c(level);
  DropOk(c, 1);
  DropOk(c, 0);
  EXPECT_EQ(c.currentTower(), 1);
  EXPECT_EQ(a.power(), c.power());
  EXPECT_EQ(a.StateKey(), c.StateKey());
  EXPECT_NE(a.StateKey(), b.StateKey());
}
