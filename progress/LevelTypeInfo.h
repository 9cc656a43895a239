#pragma once

#include <climits>

#include "progress/LevelType.h"

class LevelConstraint;

// The player's progress within one level type.
class LevelTypeInfo {
 public:
  LevelTypeInfo() = default;
  explicit LevelTypeInfo(::LevelType type) : levelType(type) {}

  // Steps to the next level index; once the highest index reached passes the type's level
  // count the sequence starts again from 1. Returns the new index. A constraint that cannot
  // tell the count is logged and counts as -1 (so the index starts again).
  int IncreaseLevel(const LevelConstraint& constraint);
  // Clamped to 1 … the type's level count (never below 1); maxLevel is left alone.
  void SetLevel(int level, const LevelConstraint& constraint);

  ::LevelType levelType = ::LevelType::Normal;
  int currentLevel = 1;    // 1-based level index within the type
  int maxLevel = INT_MIN;  // highest index reached
};

// The constraint's level count for the type, or -1 with a logged error when it has no entry.
int LevelCountOrNone(const LevelConstraint& constraint, ::LevelType type);
// The constraint's start index for the type, or -1 with a logged error when it has no entry.
int StartIndexOrNone(const LevelConstraint& constraint, ::LevelType type);
