/*
 * Builds level data in memory from the inside out: spawners go into floors, floors into towers,
 * and towers into a level. Each step takes the finished parts by value and moves them along. Slot
 * positions and floor keys are filled in only when a tower is put together, so a spawner made on
 * its own still has its default position.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "battle/LevelData.h"
#include "battle/LevelDataTemplates.h"

// Small levels written in code for the battle and level-check tests.
namespace testlevel {

inline InteractableSpawner Spawn(std::string prefab, int power = 0,
                                 MathOperator op = MathOperator::ADD) {
  InteractableSpawner s;
  // The type follows from the prefab name, with ENEMY as the fallback when no type is found. This
  // must run before the name is moved out below.
  s.Type = TypeOfTemplate(KindOfTemplate(prefab)).value_or(InteractableType::ENEMY);
  s.InteractablePrefabs = std::move(prefab);
  s.Power = power;
  s.ArithmeticOperator = op;
  return s;
}
inline InteractableSpawner Enemy(int power) { return Spawn("Enemy_Sword", power); }
inline InteractableSpawner Trap(MathOperator op, int power) { return Spawn("TrapSaw", power, op); }
inline InteractableSpawner Buff(MathOperator op, int power) { return Spawn("Shield", power, op); }
inline InteractableSpawner Key() { return Spawn("Key"); }

using Floor = std::vector<InteractableSpawner>;

// Slots that leave the hero room to land: a lone interactable at slot 3, two or three from
// slot 2, four from slot 1.
inline D_Tower Tower(std::vector<Floor> floors, int lockPos = -1) {
  D_Tower tower;
  tower.LockPos = lockPos;
  int key = 0;
  for (Floor& floor : floors) {
    // Three interactables take slots 2, 3 and 4. An empty floor lands in the middle branch but has
    // nothing to place.
    int first = floor.size() == 1 ? 3 : floor.size() <= 3 ? 2 : 1;
    for (size_t i = 0; i < floor.size(); ++i) floor[i].Position = first + static_cast<int>(i);
    tower.dictionary[key++] = std::move(floor);
  }
  return tower;
}

inline LevelData Level(GameplayType gameplayType, int power, std::vector<D_Tower> towers,
                       TowerType towerType = TowerType::HORIZONTAL) {
  LevelData level;
  level.file = "test.json";
  level.levelManagerData.gameplayType = gameplayType;
  level.levelManagerData.towerType = towerType;
  level.levelManagerData.defaultPlayerPower = power;
  level.listTowerData = std::move(towers);
  return level;
}

inline LevelData BossLevel(int power, int bossPower, std::vector<D_Tower> towers) {
  LevelData level = Level(GameplayType::BOSS, power, std::move(towers));
  level.levelManagerData.bossPrefab = "Boss";
  level.levelManagerData.bossPower = bossPower;
  return level;
}

}  // namespace testlevel
