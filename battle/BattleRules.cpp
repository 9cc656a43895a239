#include "battle/BattleRules.h"

#include <algorithm>
#include <unordered_map>

#include <climits>

#include "battle/LevelData.h"

struct BattleRules::Layout {
  GameplayType gameplayType = GameplayType::ENEMIES;
  TowerType towerType = TowerType::HORIZONTAL;
  bool hasBoss = false;
  int bossPower = 0;
  std::string bossPrefab;
  // [tower][data floor] → the floor's spawners, in the order the floor lists them.
  std::vector<std::vector<std::vector<InteractableSpawner>>> floors;
  std::vector<int> lockFloor;  // [tower] → the data floor its keys unlock, or -1
  // [tower][data floor][interactables met] → an id shared by every floor whose remaining
  // interactables play alike (same templates, types, operators and powers, in order).
  std::vector<std::vector<std::vector<int32_t>>> remainderId;
};

namespace {

// What of an interactable the rules read besides its template, as a key fragment.
std::string RulesFragment(const InteractableSpawner& s) {
  return '\0' + std::to_string(static_cast<int>(s.Type)) + ',' +
         std::to_string(static_cast<int>(s.ArithmeticOperator)) + ',' + std::to_string(s.Power) +
         '\0';
}

int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

// Works in 64 bits so that no step overflows before Saturate clamps it: 2000000000 ADD 2000000000
// gives 2147483647. Only SUB is held at 0; a negative operand can take the others below it.
int BattleRules::Apply(int power, MathOperator op, int number) {
  int64_t p = power;
  switch (op) {
    case MathOperator::ADD:
      return Saturate(p + number);
    case MathOperator::SUB:
      return Saturate(std::max<int64_t>(0, p - number));
    case MathOperator::MUL:
      return Saturate(p * number);
    case MathOperator::DIV:
      if (number == 0) return power;
      return Saturate(p / number);  // C++ division truncates toward zero
  }
  return power;
}

int BattleRules::LandingGap(int interactableCount, InteractableType first) {
  return interactableCount == 1 && first == InteractableType::ENEMY ? 2 : 1;
}

std::vector<int> BattleRules::FloorListOrder(TowerType towerType, int floorCount, bool topTower) {
  std::vector<int> order;
  if (floorCount <= 0) return order;
  if (towerType == TowerType::HORIZONTAL) {
    for (int i = 0; i < floorCount; ++i) order.push_back(i);
  } else if (topTower) {
    order.push_back(0);
  } else {
    // Five floors give 0, 2, 4, 1, 3, so a LockPos of 3 locks data floor 1.
    for (int i = 0; i < floorCount; i += 2) order.push_back(i);
    for (int i = 1; i < floorCount; i += 2) order.push_back(i);
  }
  return order;
}

BattleRules::BattleRules(const LevelData& level) {
  auto layout = std::make_shared<Layout>();
  const D_LevelManager& d = level.levelManagerData;
  layout->gameplayType = d.gameplayType;
  layout->towerType = d.towerType;
  // Vertical levels never build their boss.
  layout->hasBoss = d.towerType == TowerType::HORIZONTAL && !d.bossPrefab.empty();
  layout->bossPower = d.bossPower;
  layout->bossPrefab = d.bossPrefab;
  int towerCount = static_cast<int>(level.listTowerData.size());
  for (int t = 0; t < towerCount; ++t) {
    const D_Tower& data = level.listTowerData[t];
    std::vector<std::vector<InteractableSpawner>> floors;
    for (const auto& [key, spawners] : data.dictionary) floors.push_back(spawners);
    bool top = d.towerType == TowerType::VERTICAL && t == towerCount - 1;
    TowerState state;
    state.listFloors = FloorListOrder(d.towerType, static_cast<int>(floors.size()), top);
    state.floors.resize(floors.size());
    int lockFloor = -1;
    if (data.LockPos >= 0 && data.LockPos < static_cast<int>(state.listFloors.size())) {
      lockFloor = state.listFloors[data.LockPos];
      state.floors[lockFloor].locked = true;
    }
    layout->floors.push_back(std::move(floors));
    layout->lockFloor.push_back(lockFloor);
    towers_.push_back(std::move(state));
  }
  std::unordered_map<std::string, int32_t> ids;
  for (const auto& tower : layout->floors) {
    auto& towerIds = layout->remainderId.emplace_back();
    for (const auto& spawners : tower) {
      auto& floorIds = towerIds.emplace_back(spawners.size() + 1);
      std::string remainder;
      for (size_t consumed = spawners.size() + 1; consumed-- > 0;) {
        if (consumed < spawners.size()) {
          const InteractableSpawner& s = spawners[consumed];
          remainder += s.InteractablePrefabs;
          remainder += RulesFragment(s);
        }
        floorIds[consumed] = ids.emplace(remainder, static_cast<int32_t>(ids.size())).first->second;
      }
    }
  }
  layout_ = std::move(layout);
  power_ = d.defaultPlayerPower;
  bossAlive_ = layout_->hasBoss;
  // The in-game state looks at the towers before the first drop.
  std::vector<Encounter> none;
  InGameFrame(none);
}

int BattleRules::currentTower() const {
  return current_ < static_cast<int>(towers_.size()) ? current_ : -1;
}

int BattleRules::towersLeft() const {
  int n = static_cast<int>(towers_.size());
  return current_ < n ? n - current_ : 0;
}

const std::vector<int>& BattleRules::ListFloors(int tower) const {
  return towers_.at(tower).listFloors;
}

bool BattleRules::IsLocked(int tower, int dataFloor) const {
  return towers_.at(tower).floors.at(dataFloor).locked;
}

int BattleRules::InteractablesLeft(int tower, int dataFloor) const {
  // Both at calls throw on a bad index, which covers the unchecked access below, since towers_ and
  // layout_->floors have equal sizes.
  const auto& spawners = layout_->floors.at(tower).at(dataFloor);
  return static_cast<int>(spawners.size()) - towers_[tower].floors[dataFloor].consumed;
}

const InteractableSpawner* BattleRules::FirstInteractable(int tower, int dataFloor) const {
  const auto& spawners = layout_->floors.at(tower).at(dataFloor);
  int consumed = towers_[tower].floors[dataFloor].consumed;
  return consumed < static_cast<int>(spawners.size()) ? &spawners[consumed] : nullptr;
}

int BattleRules::Consumed() const {
  int total = 0;
  for (const TowerState& tower : towers_)
    for (const FloorState& floor : tower.floors) total += floor.consumed;
  return total;
}

bool BattleRules::FloorEmpty(int tower, int dataFloor) const {
  return InteractablesLeft(tower, dataFloor) <= 0;
}

// Counts listed floors only, locked ones included: a tower with something left on a locked floor
// is not cleared, while the unbuilt floors of a vertical top tower do not hold it back.
int BattleRules::TowerInteractables(int tower) const {
  int total = 0;
  for (int f : towers_[tower].listFloors) total += InteractablesLeft(tower, f);
  return total;
}

int BattleRules::ListIndexOf(int tower, int dataFloor) const {
  const std::vector<int>& list = towers_[tower].listFloors;
  auto it = std::find(list.begin(), list.end(), dataFloor);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::vector<int> BattleRules::DropTargets() const {
  std::vector<int> targets;
  if (result_ != LevelResult::NotDecided || currentTower() < 0) return targets;
  const TowerState& tower = towers_[current_];
  for (size_t i = 0; i < tower.listFloors.size(); ++i) {
    int f = tower.listFloors[i];
    if (!tower.floors[f].locked && !FloorEmpty(current_, f)) targets.push_back(static_cast<int>(i));
  }
  return targets;
}

std::optional<std::vector<BattleRules::Encounter>> BattleRules::Drop(int floor) {
  if (result_ != LevelResult::NotDecided || currentTower() < 0) return std::nullopt;
  const TowerState& tower = towers_[current_];
  if (floor < 0 || floor >= static_cast<int>(tower.listFloors.size())) return std::nullopt;
  // Taken before anything moves: InGameFrame may advance current_, and ExitPrevious may shift list
  // positions, while data floor indexes stay put.
  int t = current_;
  int f = tower.listFloors[floor];
  if (tower.floors[f].locked || FloorEmpty(t, f)) return std::nullopt;
  std::vector<Encounter> out;
  // The release starts the fight on the new floor first, then leaves the previous one.
  Pending pending = Begin(t, f, false, out);
  // Begin has already noted the list index, so shortening the list here leaves the encounter's
  // floor equal to the argument. previousFloor_ must still name the old floor at this point.
  ExitPrevious();
  previousTower_ = t;
  previousFloor_ = f;
  Finish(t, f, pending, out);
  return out;
}

// Needs a floor that still holds something, since the first interactable is dereferenced. Applies
// its effect and records the encounter but consumes nothing; the returned Pending tells Finish
// what follows.
BattleRules::Pending BattleRules::Begin(int t, int f, bool automatic, std::vector<Encounter>& out) {
  const InteractableSpawner& s = *FirstInteractable(t, f);
  Encounter e;
  e.tower = t;
  e.floor = ListIndexOf(t, f);
  e.dataFloor = f;
  e.slot = s.Position;
  e.prefab = s.InteractablePrefabs;
  e.kind = KindOfTemplate(s.InteractablePrefabs);
  e.type = s.Type;
  e.op = s.ArithmeticOperator;
  e.number = s.Power;
  e.powerBefore = power_;
  e.automatic = automatic;
  Pending pending = Pending::Clip;
  switch (e.kind) {
    case TemplateKind::Enemy:
    case TemplateKind::Boss:
      // A win uses the opponent's own operator, while a loss subtracts and so ends at 0: power 10
      // against 7 with ADD gives 17, against 10 it gives 0.
      if (HeroWins(power_, s.Power)) {
        power_ = Apply(power_, s.ArithmeticOperator, s.Power);
        if (e.kind == TemplateKind::Boss) result_ = LevelResult::Win;
      } else {
        power_ = Apply(power_, MathOperator::SUB, s.Power);
        result_ = LevelResult::Lose;
      }
      break;
    case TemplateKind::Trap:
      power_ = Apply(power_, s.ArithmeticOperator, s.Power);
      if (TrapKills(power_)) result_ = LevelResult::Lose;
      pending = Pending::Trap;
      break;
    case TemplateKind::Buff:
      power_ = Apply(power_, s.ArithmeticOperator, s.Power);
      break;
    case TemplateKind::Treasure:
    case TemplateKind::Princess:
      result_ = LevelResult::Win;
      pending = Pending::None;
      break;
    case TemplateKind::Key:
    case TemplateKind::BonusChest:
    case TemplateKind::PrincessSlap:
      break;
    case TemplateKind::Unknown:
      pending = Pending::None;
      break;
  }
  e.powerAfter = power_;
  out.push_back(std::move(e));
  return pending;
}

void BattleRules::Finish(int t, int f, Pending pending, std::vector<Encounter>& out) {
  if (result_ != LevelResult::NotDecided || pending == Pending::None) return;
  // Read before consumed goes up, after which FirstInteractable would return the next one or null.
  TemplateKind kind = KindOfTemplate(FirstInteractable(t, f)->InteractablePrefabs);
  if (kind == TemplateKind::Key && layout_->lockFloor[t] >= 0)
    towers_[t].floors[layout_->lockFloor[t]].locked = false;
  // In bonus and slap-girl levels the hero's final blow does nothing, so an enemy stays.
  bool finalBlowIgnored = layout_->gameplayType == GameplayType::BONUS ||
                          layout_->gameplayType == GameplayType::SLAPGIRL;
  if (!(kind == TemplateKind::Enemy && finalBlowIgnored)) towers_[t].floors[f].consumed++;
  if (pending == Pending::Trap) {
    // The trap checks for an automatic move itself as it vanishes; the in-game state looks at
    // the towers on the following frames, while the hero moves.
    std::optional<int> target = AutoTarget(t, f, true);
    InGameFrame(out);
    if (target && result_ == LevelResult::NotDecided) Meet(t, *target, true, out);
    return;
  }
  // The opponent left at the final blow (or the pick-up vanished) before the clip ends, and the
  // in-game state has seen that on the frames in between.
  InGameFrame(out);
  if (result_ == LevelResult::NotDecided) EndOfClip(t, f, out);
}

// Recursive with Finish, directly or through EndOfClip; it ends because each round either consumes
// an interactable or stops. AutoTarget only returns the floor the hero is on, so the previous
// floor needs no update.
void BattleRules::Meet(int t, int f, bool automatic, std::vector<Encounter>& out) {
  Pending pending = Begin(t, f, automatic, out);
  Finish(t, f, pending, out);
}

void BattleRules::ExitPrevious() {
  if (previousTower_ < 0) return;
  TowerState& tower = towers_[previousTower_];
  if (!FloorEmpty(previousTower_, previousFloor_) || tower.listFloors.size() <= 1) return;
  if (layout_->towerType == TowerType::VERTICAL || layout_->gameplayType == GameplayType::SLAPGIRL)
    return;
  // Emptying floor 1 of 0, 1, 2 leaves 0, 2, so position 1 now means data floor 2. Shrinking to a
  // single floor can bring the tower under AutoTarget's last-enemy rule.
  std::erase(tower.listFloors, previousFloor_);
}

// One step per call: at most one tower is passed, even when the next one is empty too.
void BattleRules::InGameFrame(std::vector<Encounter>& out) {
  int n = static_cast<int>(towers_.size());
  if (current_ < n) {
    bool cleared = TowerInteractables(current_) == 0;
    int left = n - current_;
    if (layout_->towerType == TowerType::HORIZONTAL) {
      if (left > 1 && cleared) {
        current_++;
      } else if (bossAlive_ && cleared && left == 1) {
        // Moves past the last tower first, so currentTower() reads -1 and no further drop is
        // possible.
        current_ = n;
        BossFight(out);
        return;
      }
    } else if (left >= 2 && cleared) {
      current_++;
    }
  }
  // Runs after the advance, so a tower just reached is judged in the same call. Traps, buffs or
  // keys left standing do not prevent the win; the test is the spawner's Type, whereas Begin goes
  // by its template.
  if (layout_->gameplayType == GameplayType::ENEMIES && current_ < n && towersLeft() <= 1) {
    for (int f : towers_[current_].listFloors) {
      const auto& spawners = layout_->floors[current_][f];
      for (size_t i = towers_[current_].floors[f].consumed; i < spawners.size(); ++i)
        if (spawners[i].Type == InteractableType::ENEMY) return;
    }
    result_ = LevelResult::Win;
  }
}

void BattleRules::EndOfClip(int t, int f, std::vector<Encounter>& out) {
  GameplayType g = layout_->gameplayType;
  // These kinds make no automatic move after a clip and are won once the last tower is empty.
  if (g == GameplayType::BONUS || g == GameplayType::SLAPGIRL) {
    if (towersLeft() == 1 && TowerInteractables(current_) == 0) result_ = LevelResult::Win;
    return;
  }
  if (bossAlive_ && currentTower() < 0) return;
  if (towersLeft() == 1 && TowerInteractables(current_) == 0 && !layout_->hasBoss) return;
  // InGameFrame may already have moved on to the next tower; t still names the one the hero stands
  // in, which AutoTarget checks against current_.
  if (std::optional<int> target = AutoTarget(t, f, false)) Meet(t, *target, true, out);
}

std::optional<int> BattleRules::AutoTarget(int t, int f, bool afterTrap) const {
  // The last enemy of a one-floor tower, when it is weaker.
  if (t == current_ && currentTower() >= 0) {
    const TowerState& tower = towers_[t];
    if (tower.listFloors.size() == 1 && tower.listFloors[0] == f && TowerInteractables(t) == 1) {
      const InteractableSpawner* last = FirstInteractable(t, f);
      if (last && last->Type == InteractableType::ENEMY && last->Power < power_) return f;
    }
  }
  // The chest or the princess left alone on this floor of the last tower: the hero runs there.
  std::optional<InteractableType> goal;
  if (layout_->gameplayType == GameplayType::TREASURE) goal = InteractableType::TREASURE;
  if (layout_->gameplayType == GameplayType::PRINCESS) goal = InteractableType::PRINCESS;
  // Only this floor must be down to the goal; others may still hold enemies. The count of 1 also
  // guarantees that FirstInteractable is not null.
  if (goal && towersLeft() == 1 && InteractablesLeft(t, f) == 1 &&
      FirstInteractable(t, f)->Type == *goal && (!afterTrap || power_ >= 1))
    return f;
  return std::nullopt;
}

// This boss stands on no floor, so Begin cannot serve it and the tower fields stay -1. Either
// outcome decides the level: power 30 against 20 wins with 50, 20 against 20 loses with 0.
void BattleRules::BossFight(std::vector<Encounter>& out) {
  Encounter e;
  e.prefab = layout_->bossPrefab;
  e.kind = TemplateKind::Boss;
  e.type = InteractableType::BOSS;
  e.number = layout_->bossPower;
  e.powerBefore = power_;
  e.automatic = true;
  if (HeroWins(power_, layout_->bossPower)) {
    power_ = Apply(power_, MathOperator::ADD, layout_->bossPower);
    bossAlive_ = false;
    result_ = LevelResult::Win;
  } else {
    power_ = Apply(power_, MathOperator::SUB, layout_->bossPower);
    result_ = LevelResult::Lose;
  }
  e.powerAfter = power_;
  out.push_back(std::move(e));
}

std::string BattleRules::StateKey() const {
  std::vector<int32_t> key{power_, current_, static_cast<int32_t>(result_), bossAlive_ ? 1 : 0};
  // Towers after the current one are untouched, and those before it are never read again, so
  // the current tower alone tells the rest. Its floors count by what they still hold, not by
  // where they stand: the rules never look at a floor's place in the list, so floors holding
  // the same are interchangeable and a tall tower of alike floors keys to few states.
  if (int t = currentTower(); t >= 0) {
    // Leaving a floor matters only when it is empty and may still drop out of its tower's list.
    int previous = -1;
    if (previousTower_ == t && layout_->towerType == TowerType::HORIZONTAL &&
        layout_->gameplayType != GameplayType::SLAPGIRL &&
        FloorEmpty(previousTower_, previousFloor_))
      previous = previousFloor_;
    const TowerState& tower = towers_[t];
    size_t start = key.size();
    for (int f : tower.listFloors) {
      const FloorState& floor = tower.floors[f];
      key.push_back(layout_->remainderId[t][f][floor.consumed] * 4 + (floor.locked ? 2 : 0) +
                    (f == previous ? 1 : 0));
    }
    std::sort(key.begin() + static_cast<std::ptrdiff_t>(start), key.end());
  }
  return std::string(reinterpret_cast<const char*>(key.data()), key.size() * sizeof(int32_t));
}
