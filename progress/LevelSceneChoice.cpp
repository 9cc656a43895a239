/*
 * Picks the build index of the scene for the record's current level. ChooseLevelBuildIndex
 * compares the display level with the scene count, then either asks the record or lets
 * RandomBuildIndex draw from the list of the level's kind. Both routes can give -1, which
 * IsValidLevelBuildIndex rejects for any non-negative master index.
 */
#include "progress/LevelSceneChoice.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progress/IDataLevel.h"

int RandomBuildIndex(int displayLevel, const LevelSceneLists& lists) {
  const std::vector<int>* list = nullptr;
  const char* name = "";
  switch (displayLevel % 6) {
    case 0:
      list = &lists.listLevelBonuslIndex, name = "listLevelBonuslIndex";
      break;
    case 1:
      list = &lists.listLevelNormalIndex, name = "listLevelNormalIndex";
      break;
    case 2:
      list = &lists.listLevelVerticalIndex, name = "listLevelVerticalIndex";
      break;
    case 3:
      list = &lists.listLevelTreasureIndex, name = "listLevelTreasureIndex";
      break;
    case 4:
      list = &lists.listLevelPrincesslIndex, name = "listLevelPrincesslIndex";
      break;
    case 5:
      list = &lists.listLevelBossIndex, name = "listLevelBossIndex";
      break;
    // Reached by negative remainders, as -1 % 6 is -1 in C++. A negative multiple of 6 still has
    // remainder 0 and takes the bonus list.
    default:
      return 0;
  }
  if (list->empty()) {
    engine::Debug::LogError(
        fmt::format("{0} is empty: no scene for display level {1}", name, displayLevel));
    return -1;
  }
  // The size is passed as the upper bound, so this relies on Range excluding it.
  return (*list)[engine::Random::Range(0, static_cast<int>(list->size()))];
}

int ChooseLevelBuildIndex(IDataLevel& record, int sceneCount, const LevelSceneLists& lists) {
  int displayLevel = record.DisplayLevel();
  // With 30 scenes, display level 26 still uses the record; 27 has remainder 3 and draws a
  // treasure scene.
  if (displayLevel > sceneCount - kAuthoredLevelOffset)
    return RandomBuildIndex(displayLevel, lists);
  return record.GetBuildIndex();
}

bool IsValidLevelBuildIndex(int buildIndex, int masterBuildIndex, int sceneCount) {
  return buildIndex > masterBuildIndex && buildIndex < sceneCount;
}
