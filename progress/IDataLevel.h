#pragma once

#include "progress/ILevelInfo.h"

class LevelConstraint;

// The game manager's view of the level-progress record. Every change saves the record.
class IDataLevel : public ILevelInfo {
 public:
  virtual ::LevelConstraint& LevelConstraint() = 0;
  virtual void SetLevelConstraint(const ::LevelConstraint& constraint) = 0;
  virtual void SetLevel(::LevelType type, bool increment) = 0;
  virtual void SetLevel(::LevelType type, int level) = 0;
  virtual void SetLevel(int buildIndex) = 0;
  // Build index of the current level's scene, or -1 when no type has level scenes.
  virtual int GetBuildIndex() = 0;
  // After a win: the display level grows, the level index steps on.
  virtual void IncreaseLevel() = 0;
  virtual void Save() = 0;
};
