/*
 * Maps between level types and positions in the build's scene list, treating startIndexes as the
 * borders of consecutive runs. The last run ends at the scene count, which is asked of the running
 * engine on each call. Lookups by type throw when the list has no entry, while the lookup by build
 * index answers kLevelTypeCount when no run fits.
 */
#include "progress/LevelConstraint.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Engine.h"

int SceneCountInBuildSettings() {
  if (!engine::Engine::HasCurrent()) return 0;
  return engine::Engine::Current().scenes().sceneCountInBuildSettings();
}

int LevelConstraint::GetStartIndex() {
  // Since -1 marks "not computed", a smallest entry of -1 is searched for again on each call. Once
  // another value is cached, later changes to startIndexes no longer show here.
  if (startIndex == -1 && !startIndexes.empty())
    startIndex = *std::min_element(startIndexes.begin(), startIndexes.end());
  return startIndex;
}

int LevelConstraint::GetStartIndex(::LevelType type) const {
  int i = static_cast<int>(type);
  if (i >= 0 && i < static_cast<int>(startIndexes.size())) return startIndexes[i];
  // Tells a list that is too short for the enumeration from a type that lies outside it.
  if (static_cast<int>(startIndexes.size()) < kLevelTypeCount)
    throw std::out_of_range(fmt::format("{0} has less values than {1}. There should be {2} values.",
                                        "startIndexes", "LevelType", kLevelTypeCount));
  throw std::out_of_range(fmt::format("{0} lacks a value for {1}", "startIndexes", ToString(type)));
}

int LevelConstraint::GetLevelCount(::LevelType type) const {
  int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(startIndexes.size()))
    throw std::out_of_range(
        fmt::format("{0} lacks a value for {1}", "startIndexes", ToString(type)));
  int start = startIndexes[i];
  if (start == -1) return -1;
  // With start indexes {4} and 10 scenes, Normal is the last type and has 10 - 4 = 6 levels.
  if (i == static_cast<int>(startIndexes.size()) - 1) return SceneCountInBuildSettings() - start;
  return startIndexes[i + 1] - start;
}

int LevelConstraint::GetLevelCount() { return SceneCountInBuildSettings() - GetStartIndex() + 1; }

::LevelType LevelConstraint::GetLevelTypeFromBuildIndex(int buildIndex) {
  // The type whose run of scenes holds the index. (Dividing by the smallest start index, as
  // a shortcut, names a type that does not exist for every index past the first run.)
  int count = static_cast<int>(startIndexes.size());
  for (int i = 0; i < count && i < kLevelTypeCount; ++i) {
    int start = startIndexes[i];
    int end = i == count - 1 ? SceneCountInBuildSettings() : startIndexes[i + 1];
    // The end is exclusive: with {4} and 10 scenes, indexes 4 to 9 are Normal, while 3 and 10
    // belong to no type.
    if (start != -1 && buildIndex >= start && buildIndex < end) return static_cast<::LevelType>(i);
  }
  return static_cast<::LevelType>(kLevelTypeCount);
}

// Start index 4 and build index 6 give 2. An index outside all runs is looked up as type
// kLevelTypeCount, which throws unless the list has an entry at that position.
int LevelConstraint::GetLevelIndexFromBuildIndex(int buildIndex) {
  return buildIndex - GetStartIndex(GetLevelTypeFromBuildIndex(buildIndex));
}
