#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/LevelDataTemplates.h"
#include "progress/LevelResult.h"

struct LevelData;
struct InteractableSpawner;

// The fight rules of a level without scenes, clips or time: the arithmetic every interactable
// applies to the hero (the hero's own DoMath calls Apply), who wins a fight, and a model of a
// whole level that plays out a drop on a floor the way the battle components do (the meeting
// of the floor's first interactable, the automatic moves, the tower advance, the boss fight and
// the goal of each gameplay type). The solver searches the player's drops with it.
//
// The model is a value: copying it copies the play state only; the layout taken from the
// LevelData is shared between copies.
class BattleRules {
 public:
  // The hero's power after `op` with `number` (DoMath). SUB stops at 0; DIV truncates toward
  // zero. A DIV by 0 leaves the power as it is (level data must not divide by 0). ADD and MUL
  // have no upper bound in the rules; the result saturates at the limits of a 32-bit int
  // instead of wrapping into a negative power.
  static int Apply(int power, MathOperator op, int number);
  // An enemy or the boss falls only to a strictly stronger hero; a tie goes to the opponent.
  static bool HeroWins(int heroPower, int opponentPower) { return opponentPower < heroPower; }
  // A trap that leaves the hero at 0 or less kills it.
  static bool TrapKills(int powerAfter) { return powerAfter <= 0; }
  // Free slots the hero needs left of a floor's first occupied slot: 2 for the finishing move
  // against a floor's only interactable when it is an enemy, else 1.
  static int LandingGap(int interactableCount, InteractableType first);
  // The data floor indexes of a tower in the order of its floor list. Horizontal towers keep
  // the file's order; a vertical tower lists the even floors, then the odd ones (the order its
  // floors are created side by side, and the order lockPos counts in); the top tower of a
  // vertical level builds only its first floor.
  static std::vector<int> FloorListOrder(TowerType towerType, int floorCount, bool topTower);

  // One interactable met by the hero (or the boss fight).
  struct Encounter {
    int tower = -1;      // index in the level's towers; -1 for the boss
    int floor = -1;      // index in that tower's floor list when met; -1 for the boss
    int dataFloor = -1;  // index in the file's floors of that tower; -1 for the boss
    int slot = -1;
    std::string prefab;
    TemplateKind kind = TemplateKind::Unknown;
    InteractableType type = InteractableType::ENEMY;
    MathOperator op = MathOperator::ADD;  // the interactable's own operator and power
    int number = 0;
    int powerBefore = 0;
    int powerAfter = 0;
    bool automatic = false;  // the hero got there by itself, without a drop
  };

  explicit BattleRules(const LevelData& level);

  LevelResult result() const { return result_; }
  int power() const { return power_; }
  // Index in the level's towers of the current enemy tower; -1 when none is left (only the
  // boss, or the level is over).
  int currentTower() const;
  // Enemy towers still to fight, the current one included.
  int towersLeft() const;
  bool bossAlive() const { return bossAlive_; }
  // The floor list of a tower (data floor indexes, in list order); emptied floors of horizontal
  // towers leave it when the hero moves on.
  const std::vector<int>& ListFloors(int tower) const;
  bool IsLocked(int tower, int dataFloor) const;
  // Interactables still standing on a floor.
  int InteractablesLeft(int tower, int dataFloor) const;
  // The interactable the hero meets next on a floor, or null when it is empty.
  const InteractableSpawner* FirstInteractable(int tower, int dataFloor) const;
  // Interactables met so far, over the whole level.
  int Consumed() const;

  // Floors of the current tower the hero can be dropped on now (indexes in its floor list):
  // unlocked and holding something.
  std::vector<int> DropTargets() const;
  // Drops the hero on floor `floor` (index in the current tower's floor list) and plays out
  // everything that follows until the player is asked again or the level is decided. None,
  // with nothing changed, when that floor cannot take the hero.
  std::optional<std::vector<Encounter>> Drop(int floor);

  // Identifies the play state for the solver's memory: two models with equal keys play on
  // alike from here, up to the order of the current tower's floors (floors that hold the same
  // key alike wherever they stand).
  std::string StateKey() const;

 private:
  struct Layout;
  struct FloorState {
    int consumed = 0;
    bool locked = false;
  };
  struct TowerState {
    std::vector<int> listFloors;
    std::vector<FloorState> floors;  // by data floor index
  };
  enum class Pending { Clip, Trap, None };

  bool FloorEmpty(int tower, int dataFloor) const;
  int TowerInteractables(int tower) const;
  int ListIndexOf(int tower, int dataFloor) const;
  Pending Begin(int tower, int dataFloor, bool automatic, std::vector<Encounter>& out);
  void Finish(int tower, int dataFloor, Pending pending, std::vector<Encounter>& out);
  void Meet(int tower, int dataFloor, bool automatic, std::vector<Encounter>& out);
  void ExitPrevious();
  void InGameFrame(std::vector<Encounter>& out);
  void EndOfClip(int tower, int dataFloor, std::vector<Encounter>& out);
  std::optional<int> AutoTarget(int tower, int dataFloor, bool afterTrap) const;
  void BossFight(std::vector<Encounter>& out);

  std::shared_ptr<const Layout> layout_;
  std::vector<TowerState> towers_;
  int current_ = 0;  // towers before it are conquered; == tower count once none is left
  int power_ = 0;
  bool bossAlive_ = false;
  LevelResult result_ = LevelResult::NotDecided;
  int previousTower_ = -1;  // the floor the hero was last dropped on
  int previousFloor_ = -1;
};
