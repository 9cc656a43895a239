/*
 * Moves the level index within one type, bounded by the level count from the constraint. The two
 * helpers turn the constraint's std::out_of_range into a logged error and -1, so their callers
 * need no try block.
 */
#include "progress/LevelTypeInfo.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "progress/LevelConstraint.h"

int LevelCountOrNone(const LevelConstraint& constraint, ::LevelType type) {
  try {
    return constraint.GetLevelCount(type);
  } catch (const std::out_of_range& e) {
    engine::Debug::LogError(e.what());
    return -1;
  }
}

int StartIndexOrNone(const LevelConstraint& constraint, ::LevelType type) {
  try {
    return constraint.GetStartIndex(type);
  } catch (const std::out_of_range& e) {
    engine::Debug::LogError(e.what());
    return -1;
  }
}

int LevelTypeInfo::IncreaseLevel(const LevelConstraint& constraint) {
  int count = LevelCountOrNone(constraint, levelType);
  currentLevel += 1;
  maxLevel = std::max(maxLevel, currentLevel);
  // With a count of 6, stepping from 6 to 7 resets both values to 1. Because maxLevel is tested,
  // one left above a smaller count restarts the sequence even from a low currentLevel.
  if (maxLevel > count) {
    currentLevel = 1;
    maxLevel = 1;
  }
  return currentLevel;
}

void LevelTypeInfo::SetLevel(int level, const LevelConstraint& constraint) {
  int count = LevelCountOrNone(constraint, levelType);
  // With a count of 6, level 9 becomes 6 and level 0 becomes 1. The outer max comes last so that a
  // count of -1 still gives 1.
  currentLevel = std::max(1, std::min(level, count));
}
