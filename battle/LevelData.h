#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"

// One interactable to place on a floor.
struct InteractableSpawner {
  std::string InteractablePrefabs;  // object template name ("Enemy_Sword", "TrapSaw", …)
  int Position = 0;                 // spawn slot of the floor, 0–4 left to right
  int Power = 0;
  ::MathOperator ArithmeticOperator = ::MathOperator::ADD;
  InteractableType Type = InteractableType::ENEMY;
};

// One enemy tower. The map's keys only select the lists; floors are taken in the map's order,
// bottom first.
struct D_Tower {
  std::map<int, std::vector<InteractableSpawner>> dictionary;
  int LockPos = -1;  // index in the tower's floor list of the floor that starts locked; -1: none
};

// The level's own settings.
struct D_LevelManager {
  int defaultPlayerPower = 0;
  GameplayType gameplayType = GameplayType::ENEMIES;
  TowerType towerType = TowerType::HORIZONTAL;
  std::string bossPrefab;  // empty: no boss
  int bossPower = 0;
  float orthoSizeNormal = 16;
  float orthoSizeBoss = 25;
  // Written at run time when a bonus level's video has been watched.
  ::UnlockType UnlockType = ::UnlockType::NORMAL;
  int additionalBuffMin = 1;   // not read by the game
  int additionalBuffMax = 10;  // not read by the game
};

// One authored level file (data/levels/NNN.json):
//   {"gameplayType","towerType","unlockType"?,"defaultPlayerPower","bossPrefab"?,"bossPower"?,
//    "orthoSizeNormal"?,"orthoSizeBoss"?,"towers":[{"lockPos"?,"floors":[[spawner…]…]}…]}
// with spawners {"prefab","position","power","operator","type"}. Enumerations by name.
struct LevelData {
  std::string file;  // the name errors use
  D_LevelManager levelManagerData;
  std::vector<D_Tower> listTowerData;
  // Members the format does not know ("towers[0].lockpos"); the game ignores them, the level
  // checker reports them, since they are mostly misspelt fields.
  std::vector<std::string> unknownFields;

  // Larger levels are refused at load: they would take the game minutes to build and play.
  static constexpr int kMaxTowers = 64;
  static constexpr int kMaxFloors = 64;  // per tower

  // Both throw engine::DataError naming the file and the field.
  static LevelData Load(const std::filesystem::path& path);
  static LevelData Parse(std::string_view text, std::string file);
  // Logs the error and gives none instead of throwing.
  static std::optional<LevelData> TryLoad(const std::filesystem::path& path);

  // The level in the file format, every field written.
  std::string ToJson() const;
};
