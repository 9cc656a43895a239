#pragma once

#include "progress/LevelType.h"

// The read-only view of the level-progress record that the rest of the game is given.
class ILevelInfo {
 public:
  virtual ~ILevelInfo() = default;
  virtual ::LevelType LevelType() const = 0;
  virtual int DisplayLevel() const = 0;
  // 1-based level index within the current level type.
  virtual int GetCurrentLevel() const = 0;
};
