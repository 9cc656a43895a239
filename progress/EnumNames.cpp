/*
 * Turns the progress enumerations into text, and steps through and range-checks the level types.
 * The ToString switches have no default case, so a value outside the enumeration drops out of the
 * switch and reads as its number.
 */
#include "progress/LevelResult.h"
#include "progress/LevelType.h"
#include "progress/TypeEquipment.h"

std::string ToString(LevelResult result) {
  switch (result) {
    case LevelResult::NotDecided:
      return "NotDecided";
    case LevelResult::Win:
      return "Win";
    case LevelResult::Lose:
      return "Lose";
  }
  return std::to_string(static_cast<int>(result));
}

std::string ToString(TypeEquipment type) {
  switch (type) {
    case TypeEquipment::Armor:
      return "Armor";
    case TypeEquipment::Weapon:
      return "Weapon";
    case TypeEquipment::Skin:
      return "Skin";
    case TypeEquipment::Pet:
      return "Pet";
  }
  return std::to_string(static_cast<int>(type));
}

std::string ToString(LevelType type) {
  switch (type) {
    case LevelType::Normal:
      return "Normal";
  }
  return std::to_string(static_cast<int>(type));
}

LevelType NextLevelType(LevelType type) {
  int next = static_cast<int>(type) + 1;
  // Normal (0) gives next = 1, which reaches kLevelTypeCount and wraps to 0; a negative next
  // becomes 0 too.
  return static_cast<LevelType>(next >= kLevelTypeCount || next < 0 ? 0 : next);
}

bool IsLevelType(int value) { return value >= 0 && value < kLevelTypeCount; }
