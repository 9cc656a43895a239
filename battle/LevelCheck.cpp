/*
 * Walks an already loaded level and collects broken rules as field paths with messages, so one
 * pass can report many problems instead of stopping at the first. A Checker does the work: its Run
 * goes from unknown fields through the settings and the towers to the goal, appending to one
 * shared list. Each tower check also returns a goal count, and the sum feeds the final goal rule.
 * Since checking goes on after a bad value, later steps must cope with wrong slots, unknown
 * templates and empty lists.
 */
#include "battle/LevelCheck.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/BattleRules.h"
#include "battle/LevelData.h"
#include "battle/LevelDataTemplates.h"

namespace {

// Slots run from 0 to 4; the landing check also uses the count as a starting value above each
// valid slot. LevelData.cpp has its own constant of the same value, so the two have to change
// together.
constexpr int kSpawnSlots = 5;

std::string TowerPath(int t) { return fmt::format("towers[{}]", t); }
std::string FloorPath(int t, int f) { return fmt::format("towers[{}].floors[{}]", t, f); }
std::string SpawnerPath(int t, int f, int k) {
  return fmt::format("towers[{}].floors[{}][{}]", t, f, k);
}

// ENEMIES and BOSS levels have no goal template, so for them this is false whatever the kind. It
// must stay in step with GoalTemplate, which names the same four pairs and gives null for the
// rest.
bool IsGoal(TemplateKind kind, GameplayType g) {
  switch (kind) {
    case TemplateKind::Treasure:
      return g == GameplayType::TREASURE;
    case TemplateKind::Princess:
      return g == GameplayType::PRINCESS;
    case TemplateKind::BonusChest:
      return g == GameplayType::BONUS;
    case TemplateKind::PrincessSlap:
      return g == GameplayType::SLAPGIRL;
    default:
      return false;
  }
}

const char* GoalTemplate(GameplayType g) {
  switch (g) {
    case GameplayType::TREASURE:
      return "Treasure";
    case GameplayType::PRINCESS:
      return "Princess";
    case GameplayType::BONUS:
      return "BonusChest";
    case GameplayType::SLAPGIRL:
      return "PrincessSlap";
    default:
      return nullptr;
  }
}

// Keeps references into the level, so it must not outlive it. Run moves the problem list out, so a
// Checker is good for one run.
class Checker {
 public:
  explicit Checker(const LevelData& level) : level_(level), d_(level.levelManagerData) {}

  std::vector<LevelProblem> Run() {
    for (const std::string& field : level_.unknownFields)
      Add(field, "unknown field: the level format has no such member (misspelt?)");
    CheckSettings();
    if (level_.listTowerData.empty()) Add("towers", "a level needs at least one enemy tower");
    int goals = 0;
    for (int t = 0; t < static_cast<int>(level_.listTowerData.size()); ++t) goals += CheckTower(t);
    CheckGoal(goals);
    return std::move(problems_);
  }

 private:
  void Add(std::string field, std::string message) {
    problems_.push_back({std::move(field), std::move(message)});
  }

  void CheckSettings() {
    if (d_.defaultPlayerPower < 1)
      Add("defaultPlayerPower", "the hero starts with a power of at least 1");
    // Infinity is greater than 0, so the sign test alone would let it through; isfinite refuses
    // it, and NaN as well.
    if (!(std::isfinite(d_.orthoSizeNormal) && d_.orthoSizeNormal > 0))
      Add("orthoSizeNormal", "a camera size must be a positive number");
    if (!(std::isfinite(d_.orthoSizeBoss) && d_.orthoSizeBoss > 0))
      Add("orthoSizeBoss", "a camera size must be a positive number");
    if (d_.UnlockType == UnlockType::VIDEO && d_.gameplayType != GameplayType::BONUS)
      Add("unlockType", "only BONUS levels are offered behind a video");
    // A non-empty template name is what gives a level a boss; bossPower is looked at just in that
    // case.
    bool boss = !d_.bossPrefab.empty();
    if (boss) {
      if (d_.towerType != TowerType::HORIZONTAL)
        Add("bossPrefab",
            "a boss only stands in HORIZONTAL levels (vertical levels never build it)");
      if (d_.bossPrefab != "Boss")
        Add("bossPrefab", "the boss's template is Boss, not \"" + d_.bossPrefab + "\"");
      if (d_.gameplayType != GameplayType::BOSS)
        Add("bossPrefab", "a boss belongs to a BOSS level (" + ToString(d_.gameplayType) +
                              " levels end before the boss fight)");
      if (d_.bossPower < 1) Add("bossPower", "the boss needs a power of at least 1");
    } else if (d_.gameplayType == GameplayType::BOSS) {
      Add("bossPrefab", "a BOSS level needs its boss (\"Boss\")");
    }
  }

  // Returns how many goal interactables of the level's type the tower holds.
  int CheckTower(int t) {
    const D_Tower& tower = level_.listTowerData[t];
    int floorCount = static_cast<int>(tower.dictionary.size());
    // True for the last tower of a VERTICAL level, of which just the first floor is built; goals
    // on its other floors are therefore not counted below.
    bool top = d_.towerType == TowerType::VERTICAL &&
               t == static_cast<int>(level_.listTowerData.size()) - 1;
    if (floorCount == 0) Add(TowerPath(t) + ".floors", "a tower needs at least one floor");
    if (top && floorCount > 1)
      Add(TowerPath(t) + ".floors",
          "the top tower of a VERTICAL level has a single floor (the game builds only the first)");
    // LockPos indexes the tower's floor list, whose order can differ from the map order that f
    // counts in. The table translates: were it {1, 0}, LockPos 0 would lock floor 1.
    std::vector<int> order = BattleRules::FloorListOrder(d_.towerType, floorCount, top);
    int lockFloor = -1;
    // The size is cast to int because -1 compared with an unsigned size would turn into a huge
    // number. A refused LockPos leaves lockFloor at -1, so a key in this tower is then reported as
    // well.
    if (tower.LockPos < -1 || tower.LockPos >= static_cast<int>(order.size()))
      Add(TowerPath(t) + ".lockPos",
          fmt::format("no floor {} to lock: expected -1 or 0 to {}", tower.LockPos,
                      static_cast<int>(order.size()) - 1));
    else if (tower.LockPos >= 0)
      lockFloor = order[tower.LockPos];

    std::vector<std::string> keys;
    int goals = 0;
    int f = 0;
    for (const auto& [key, spawners] : tower.dictionary) {
      if (spawners.empty()) Add(FloorPath(t, f), "a floor needs at least one interactable");
      int previousSlot = -1;
      for (int k = 0; k < static_cast<int>(spawners.size()); ++k) {
        const InteractableSpawner& s = spawners[k];
        TemplateKind kind = CheckSpawner(t, f, k, s, previousSlot);
        // The highest slot so far is kept, not the last one, so a step back does not lower the
        // bar: for slots 3, 1, 2 both 1 and 2 are reported.
        previousSlot = std::max(previousSlot, s.Position);
        if (kind == TemplateKind::Key) {
          keys.push_back(SpawnerPath(t, f, k));
          if (f == lockFloor)
            Add(SpawnerPath(t, f, k), "the key stands on the floor it unlocks, out of reach");
        }
        if (IsGoal(kind, d_.gameplayType) && (!top || f == 0)) goals++;
      }
      CheckLanding(t, f, spawners);
      f++;
    }
    if (lockFloor >= 0 && keys.empty())
      Add(TowerPath(t) + ".lockPos", "the locked floor needs a Key in the same tower");
    // With no locked floor the first key gets this message and the others the one below: three
    // keys give three problems, one for each.
    if (lockFloor < 0 && !keys.empty())
      Add(keys.front(), "a key needs a locked floor in its own tower (lockPos)");
    for (size_t i = 1; i < keys.size(); ++i)
      Add(keys[i], "one key per tower: a tower has a single locked floor");
    return goals;
  }

  TemplateKind CheckSpawner(int t, int f, int k, const InteractableSpawner& s, int previousSlot) {
    std::string at = SpawnerPath(t, f, k);
    TemplateKind kind = KindOfTemplate(s.InteractablePrefabs);
    GameplayType g = d_.gameplayType;
    if (kind == TemplateKind::Unknown) {
      Add(at + ".prefab", "unknown template \"" + s.InteractablePrefabs + "\"");
    } else if (kind == TemplateKind::Boss) {
      Add(at + ".prefab", "the boss stands beside the towers: name it in bossPrefab");
    } else if (TypeOfTemplate(kind) != s.Type) {
      // The type is dereferenced without a test, so a template kind that has none needs its own
      // branch above, as Unknown and Boss have.
      Add(at + ".type", s.InteractablePrefabs + " is " + ToString(*TypeOfTemplate(kind)) +
                            ", not " + ToString(s.Type));
    }
    if (s.Position < 0 || s.Position >= kSpawnSlots)
      Add(at + ".position",
          fmt::format("a floor has {} spawn slots, 0 to {}", kSpawnSlots, kSpawnSlots - 1));
    else if (s.Position <= previousSlot)
      Add(at + ".position", "a floor lists its interactables left to right, one per slot");
    if (s.Power < 0) Add(at + ".power", "powers are not negative");
    if (s.ArithmeticOperator == MathOperator::DIV && s.Power == 0)
      Add(at + ".power", "division by 0");
    if (kind == TemplateKind::Enemy && s.ArithmeticOperator != MathOperator::ADD)
      Add(at + ".operator",
          "an enemy adds its power to the hero's (ADD): its label shows only the number");
    for (GameplayType owner : {GameplayType::TREASURE, GameplayType::PRINCESS, GameplayType::BONUS,
                               GameplayType::SLAPGIRL})
      if (IsGoal(kind, owner) && owner != g)
        Add(at + ".prefab", s.InteractablePrefabs + " belongs to " + ToString(owner) +
                                " levels, not " + ToString(g));
    if ((g == GameplayType::BONUS || g == GameplayType::SLAPGIRL) &&
        (kind == TemplateKind::Enemy || kind == TemplateKind::Trap || kind == TemplateKind::Buff))
      Add(at + ".prefab", ToString(g) +
                              " levels hold only their goal and keys: the hero's power is hidden "
                              "there and an enemy never falls");
    return kind;
  }

  // Each time the hero lands, it stands one slot left of the first occupied slot, two for the
  // finishing move against a lone enemy; the floor loses its interactables from the front.
  void CheckLanding(int t, int f, const std::vector<InteractableSpawner>& spawners) {
    int count = static_cast<int>(spawners.size());
    // i is the number of interactables already gone. A lone enemy at slot 1 would put the hero at
    // 1 - 2 = -1 and is reported; enemies at slots 1 and 2 pass, landing at 0 both times (1 - 1,
    // then 2 - 2).
    for (int i = 0; i < count; ++i) {
      int first = kSpawnSlots;
      // Takes the minimum instead of relying on the front entry, since a floor listed out of order
      // still gets here.
      for (int j = i; j < count; ++j) first = std::min(first, spawners[j].Position);
      int gap = BattleRules::LandingGap(count - i, spawners[i].Type);
      if (first - gap >= 0) continue;
      Add(SpawnerPath(t, f, i) + ".position",
          gap == 2 ? fmt::format("the hero lands 2 slots left of a lone enemy: slot {} leaves no "
                                 "room (use slot 2 or more)",
                                 first)
                   : fmt::format("the hero lands 1 slot left of the first interactable: slot {} "
                                 "leaves no room (use slot 1 or more)",
                                 first));
      return;
    }
  }

  void CheckGoal(int goals) {
    GameplayType g = d_.gameplayType;
    if (const char* goal = GoalTemplate(g); goal && goals == 0)
      Add("towers", fmt::format("a {} level needs a {}", ToString(g), goal));
    // Without towers the index would be -1; Run has already reported such a level. The test reads
    // the declared type, not the template; a mismatch between the two is CheckSpawner's to report.
    if (g == GameplayType::ENEMIES && !level_.listTowerData.empty()) {
      int last = static_cast<int>(level_.listTowerData.size()) - 1;
      bool enemy = false;
      for (const auto& [key, spawners] : level_.listTowerData[last].dictionary)
        for (const InteractableSpawner& s : spawners) enemy |= s.Type == InteractableType::ENEMY;
      if (!enemy)
        Add(TowerPath(last),
            "the last tower of an ENEMIES level needs an enemy (the level is won once it holds "
            "none)");
    }
  }

  const LevelData& level_;
  const D_LevelManager& d_;
  std::vector<LevelProblem> problems_;
};

}  // namespace

std::vector<LevelProblem> LevelCheck::Rules(const LevelData& level) { return Checker(level).Run(); }
