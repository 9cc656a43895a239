#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/LevelData.h"
#include "progress/LevelSceneChoice.h"

// The kinds of level scene the game manager keeps a build-index list of, for the levels past
// the authored sequence.
enum class LevelKind { Normal, Vertical, Boss, Bonus, Princess, Treasure };

std::string ToString(LevelKind kind);

// The authored levels: the *.json files of a folder sorted by name, one level scene each from
// build index 4 on (001.json is build index 4), and the six build-index lists derived from
// the levels' kinds.
class LevelSet {
 public:
  struct Entry {
    std::filesystem::path path;
    int buildIndex = 0;
    std::optional<LevelData> data;  // none when the file could not be read
    std::string error;              // why not
    LevelKind kind = LevelKind::Normal;
  };

  // BONUS, BOSS, PRINCESS and TREASURE levels go to their own lists whatever their layout;
  // ENEMIES and SLAPGIRL levels go to the vertical list when their towers are VERTICAL, else
  // to the normal list.
  static LevelKind KindOf(const D_LevelManager& level);
  // The levels/ folder of the game's data (engine::GameDataDir).
  static std::filesystem::path DefaultDirectory();
  // Reads every level of the folder. A file that cannot be read keeps its build index (so the
  // others keep theirs), belongs to no list, and its error is logged. A folder that cannot be
  // listed gives an empty set with error() set.
  static LevelSet FromDirectory(const std::filesystem::path& dir);

  LevelSet() = default;
  // Entries in build order; their build indexes are assigned here from 4.
  explicit LevelSet(std::vector<Entry> entries);

  const std::vector<Entry>& levels() const { return entries_; }
  // Scenes in the build list: start, master, lobby, castle, then one per level.
  int SceneCount() const;
  // Null outside the authored levels.
  const Entry* AtBuildIndex(int buildIndex) const;
  // The game manager's six lists. A kind without a level of its own falls back to the normal
  // list (a warning says so), and the normal list to every readable level, so that the rule
  // past the authored levels always finds a scene while any level can be played.
  const LevelSceneLists& sceneLists() const { return lists_; }
  const std::vector<std::string>& warnings() const { return warnings_; }
  const std::string& error() const { return error_; }

 private:
  std::vector<Entry> entries_;
  LevelSceneLists lists_;
  std::vector<std::string> warnings_;
  std::string error_;
};
