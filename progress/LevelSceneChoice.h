#pragma once

#include <vector>

class IDataLevel;

// Build indexes of the level scenes of each kind, for the levels past the authored sequence.
// Scene data of the game manager; each list should hold at least one index.
struct LevelSceneLists {
  std::vector<int> listLevelNormalIndex;
  std::vector<int> listLevelVerticalIndex;
  std::vector<int> listLevelBossIndex;
  std::vector<int> listLevelBonuslIndex;
  std::vector<int> listLevelPrincesslIndex;
  std::vector<int> listLevelTreasureIndex;
};

// Level scenes start at build index 4: after the start, master, lobby and castle scenes.
inline constexpr int kAuthoredLevelOffset = 4;

// Past the authored levels the kinds cycle by display level (remainder of division by 6):
// bonus, normal, vertical, treasure, princess, boss, with a random scene of the kind. A
// negative display level gives 0; an empty list logs an error and gives -1.
int RandomBuildIndex(int displayLevel, const LevelSceneLists& lists);

// The scene of the record's current level: its own build index while the display level is
// within the authored sequence (display level <= sceneCount - 4), else the random rule.
int ChooseLevelBuildIndex(IDataLevel& record, int sceneCount, const LevelSceneLists& lists);

// A level scene lies above the master scene and inside the build list.
bool IsValidLevelBuildIndex(int buildIndex, int masterBuildIndex, int sceneCount);
