/*
 * Turns a folder of JSON level files into numbered level scenes and sorts the playable ones into
 * build-index lists by kind. FromDirectory lists, sorts, loads and checks the files, then hands
 * the entries to the constructor, which numbers them by position and fills the lists. A level that
 * fails to load or breaks a rule keeps its entry and its number but has no data, and that missing
 * data is what keeps it out of the lists. AtBuildIndex later turns a number back into its entry.
 */
#include "battle/LevelSet.h"

#include <algorithm>
#include <system_error>

#include "battle/LevelCheck.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

std::string ToString(LevelKind kind) {
  switch (kind) {
    case LevelKind::Normal:
      return "normal";
    case LevelKind::Vertical:
      return "vertical";
    case LevelKind::Boss:
      return "boss";
    case LevelKind::Bonus:
      return "bonus";
    case LevelKind::Princess:
      return "princess";
    case LevelKind::Treasure:
      return "treasure";
  }
  // Reached only by a value outside the enumerators, which prints as its number.
  return std::to_string(static_cast<int>(kind));
}

LevelKind LevelSet::KindOf(const D_LevelManager& level) {
  switch (level.gameplayType) {
    case GameplayType::BONUS:
      return LevelKind::Bonus;
    case GameplayType::BOSS:
      return LevelKind::Boss;
    case GameplayType::PRINCESS:
      return LevelKind::Princess;
    case GameplayType::TREASURE:
      return LevelKind::Treasure;
    case GameplayType::ENEMIES:
    case GameplayType::SLAPGIRL:
      break;
  }
  // Layout counts only here: a SLAPGIRL level with VERTICAL towers is Vertical, while a BOSS level
  // with the same towers has already returned Boss.
  return level.towerType == TowerType::VERTICAL ? LevelKind::Vertical : LevelKind::Normal;
}

fs::path LevelSet::DefaultDirectory() {
  std::error_code ec;
#ifdef QUORRA_LEVELS_DIR
  if (fs::is_directory(QUORRA_LEVELS_DIR, ec)) return QUORRA_LEVELS_DIR;
#endif
  // An installed or moved build: look beside the executable.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/game/bin/app this tries /opt/game/bin/data/levels, then /opt/game/data/levels.
    for (const fs::path& candidate :
         {exe.parent_path() / "data/levels", exe.parent_path().parent_path() / "data/levels"})
      if (fs::is_directory(candidate, ec)) return candidate;
  }
  // Returned without a check, relative to the working directory; FromDirectory reports it if it
  // cannot be listed.
  return "data/levels";
}

LevelSet LevelSet::FromDirectory(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    LevelSet empty;
    empty.error_ = dir.string() + ": cannot list the level folder: " + ec.message();
    engine::Debug::LogError(empty.error_);
    return empty;
  }
  // Stepping with an error code rather than ++ keeps a failing listing from throwing.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->path().extension() == ".json" && !it->is_directory(ec)) files.push_back(it->path());
  }
  // Directory order is unspecified and position decides the build index, so the sort keeps the
  // numbering stable. Names compare as text: 10.json comes before 2.json, but 002.json before
  // 010.json.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<Entry> entries;
  for (const fs::path& file : files) {
    Entry entry;
    entry.path = file;
    try {
      entry.data = LevelData::Load(file);
    } catch (const engine::DataError& e) {
      entry.error = e.what();
      engine::Debug::LogError(entry.error);
    }
    // A level that breaks the battle's rules could never end: it is not played either.
    if (entry.data) {
      std::vector<LevelProblem> problems = LevelCheck::Rules(*entry.data);
      if (!problems.empty()) {
        const LevelProblem& first = problems.front();
        // Three problems, the first in field "f", read "path: f: message (and 2 more)".
        entry.error =
            file.string() + ": " + (first.field.empty() ? "" : first.field + ": ") + first.message;
        if (problems.size() > 1)
          entry.error += " (and " + std::to_string(problems.size() - 1) + " more)";
        engine::Debug::LogError(entry.error);
        // Without data the constructor lists this level nowhere, yet the entry is still added
        // below, so later files keep their numbers.
        entry.data.reset();
      }
    }
    entries.push_back(std::move(entry));
  }
  LevelSet set(std::move(entries));
  // Concerns a folder without level files; when files exist but all fail, the reasons stay in each
  // entry's error.
  if (set.entries_.empty()) {
    set.error_ = dir.string() + ": no level files (*.json)";
    engine::Debug::LogError(set.error_);
  }
  return set;
}

LevelSet::LevelSet(std::vector<Entry> entries) : entries_(std::move(entries)) {
  std::vector<int> readable;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    // Assigned before the data check so that failed levels take a number too: entry 0 gets 4,
    // entry 2 gets 6.
    entry.buildIndex = kAuthoredLevelOffset + static_cast<int>(i);
    if (!entry.data) continue;
    entry.kind = KindOf(entry.data->levelManagerData);
    readable.push_back(entry.buildIndex);
    switch (entry.kind) {
      case LevelKind::Normal:
        lists_.listLevelNormalIndex.push_back(entry.buildIndex);
        break;
      case LevelKind::Vertical:
        lists_.listLevelVerticalIndex.push_back(entry.buildIndex);
        break;
      case LevelKind::Boss:
        lists_.listLevelBossIndex.push_back(entry.buildIndex);
        break;
      case LevelKind::Bonus:
        lists_.listLevelBonuslIndex.push_back(entry.buildIndex);
        break;
      case LevelKind::Princess:
        lists_.listLevelPrincesslIndex.push_back(entry.buildIndex);
        break;
      case LevelKind::Treasure:
        lists_.listLevelTreasureIndex.push_back(entry.buildIndex);
        break;
    }
  }
  // With nothing to play there is nothing to fall back on: the lists stay empty and no warning is
  // given.
  if (readable.empty()) return;
  auto warn = [this](std::string text) {
    engine::Debug::LogWarning(text);
    warnings_.push_back(std::move(text));
  };
  // Filled before the other lists because they copy it. With only boss levels at 4 and 5, the
  // normal list becomes 4, 5 and so do the empty vertical, bonus, princess and treasure lists.
  if (lists_.listLevelNormalIndex.empty()) {
    warn("listLevelNormalIndex: no normal level among the authored levels; using every level");
    lists_.listLevelNormalIndex = readable;
  }
  struct Named {
    std::vector<int>* list;
    const char* name;
    const char* kind;
  };
  for (const Named& n :
       {Named{&lists_.listLevelVerticalIndex, "listLevelVerticalIndex", "vertical"},
        Named{&lists_.listLevelBossIndex, "listLevelBossIndex", "boss"},
        Named{&lists_.listLevelBonuslIndex, "listLevelBonuslIndex", "bonus"},
        Named{&lists_.listLevelPrincesslIndex, "listLevelPrincesslIndex", "princess"},
        Named{&lists_.listLevelTreasureIndex, "listLevelTreasureIndex", "treasure"}}) {
    if (!n.list->empty()) continue;
    warn(std::string(n.name) + ": no " + n.kind +
         " level among the authored levels; using the normal list");
    *n.list = lists_.listLevelNormalIndex;
  }
}

int LevelSet::SceneCount() const {
  return kAuthoredLevelOffset + static_cast<int>(entries_.size());
}

const LevelSet::Entry* LevelSet::AtBuildIndex(int buildIndex) const {
  // Build index 3 gives -1 and so null. The pointer returned leads into entries_ and must not
  // outlive the set; its entry may hold no data.
  int i = buildIndex - kAuthoredLevelOffset;
  if (i < 0 || i >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[i];
}
