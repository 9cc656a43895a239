#pragma once

#include <array>
#include <string>
#include <string_view>

// What an enemy is; it picks the enemy's hit and death sounds. Enemy templates are named after
// these values.
enum class EnemyType {
  Enemy_Empty = 0,
  Enemy_Sword = 1,
  Enemy_Hammer = 2,
  Enemy_Knife = 3,
  FourHands = 4,
  Rainbow_Blue = 5,
  Rainbow_Green = 6,
  Rainbow_Purple = 7,
  Rainbow_Orange = 8,
};

inline constexpr std::array<std::string_view, 9> kEnemyTypeNames{
    "Enemy_Empty",  "Enemy_Sword",   "Enemy_Hammer",   "Enemy_Knife",    "FourHands",
    "Rainbow_Blue", "Rainbow_Green", "Rainbow_Purple", "Rainbow_Orange",
};

// "Enemy_Sword"; a value outside the enumeration reads as its number.
inline std::string ToString(EnemyType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(kEnemyTypeNames.size()) ? std::string(kEnemyTypeNames[i])
                                                                : std::to_string(i);
}
