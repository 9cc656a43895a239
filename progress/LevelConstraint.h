#pragma once

#include <vector>

#include "progress/LevelType.h"

// Where the level scenes of each level type lie in the build's scene list. The scenes of a
// type run from its start index to the next type's start index; the last type's run to the
// end of the list. Scene data of the game manager.
class LevelConstraint {
 public:
  LevelConstraint() = default;
  explicit LevelConstraint(std::vector<int> startIndexes) : startIndexes(std::move(startIndexes)) {}

  // Smallest start index, computed once. A constraint without start indexes gives -1.
  int GetStartIndex();
  // Throws std::out_of_range when the list has no entry for the type.
  int GetStartIndex(::LevelType type) const;
  // Level scenes of the type; -1 when its start index is -1. Throws std::out_of_range when
  // the list has no entry for the type.
  int GetLevelCount(::LevelType type) const;
  int GetLevelCount();
  // The type whose scenes include the build index; a value outside LevelType when none does.
  ::LevelType GetLevelTypeFromBuildIndex(int buildIndex);
  // 0-based position of the scene within its type's run.
  int GetLevelIndexFromBuildIndex(int buildIndex);

  // Build index of the first scene of each type in enumeration order, or -1 for none.
  std::vector<int> startIndexes;
  int startIndex = -1;  // cache of GetStartIndex(); -1 until computed
};

// Scenes in the running engine's build list; 0 without an engine.
int SceneCountInBuildSettings();
