#pragma once

#include <string>

// The kinds of authored level sequence. There is one; the record treats the set of kinds as
// the values of this enumeration.
enum class LevelType { Normal = 0 };

inline constexpr int kLevelTypeCount = 1;

// "Normal"; a value outside the enumeration reads as its number.
std::string ToString(LevelType type);
// The following kind, wrapping to the first after the last.
LevelType NextLevelType(LevelType type);
bool IsLevelType(int value);
