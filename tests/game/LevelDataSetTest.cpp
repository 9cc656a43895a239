/*
 * Checks how a LevelSet sorts levels into kinds, numbers them as scenes and reports what it could
 * not read. Three tests work without real level files: one asks KindOf directly and two fill a
 * list of entries by hand, each with level data or an error. The other two read folders through
 * FromDirectory. The expected indexes follow from the order of the entries or file names, so
 * moving an entry changes the numbers below it.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "battle/LevelSet.h"
#include "platform/core/Log.h"
#include "tests/game/LevelDataTestBuilder.h"
#include "tests/platform/store/TempDir.h"

using namespace testlevel;
namespace fs = std::filesystem;

namespace {

// Holds a single enemy whatever the type, so a BONUS level made here has no chest. A set built
// from entries takes it all the same; FromDirectory refuses it.
LevelData Of(GameplayType g, TowerType t = TowerType::HORIZONTAL) {
  return Level(g, 10, {Tower({{Enemy(1)}})}, t);
}

// Turns logging off for one scope and then restores the earlier setting. The initializer of shown
// runs before the constructor body, so it reads the setting before it is changed. Emptying the
// captured messages lets a test count exactly its own.
struct QuietLog {
  bool shown = engine::Debug::logEnabled();
  QuietLog() {
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
  }
  ~QuietLog() { engine::Debug::SetLogEnabled(shown); }
};

}  // namespace

TEST(LevelDataSet, KindOfEachGameplayTypeAndLayout) {
  struct Case {
    GameplayType g;
    TowerType t;
    LevelKind kind;
  };
  // The layout tells Normal from Vertical only for ENEMIES and SLAPGIRL. BONUS and PRINCESS are
  // paired with VERTICAL to show that their type wins over it.
  const Case cases[] = {
      {GameplayType::ENEMIES, TowerType::HORIZONTAL, LevelKind::Normal},
      {GameplayType::SLAPGIRL, TowerType::HORIZONTAL, LevelKind::Normal},
      {GameplayType::ENEMIES, TowerType::VERTICAL, LevelKind::Vertical},
      {GameplayType::SLAPGIRL, TowerType::VERTICAL, LevelKind::Vertical},
      {GameplayType::BOSS, TowerType::HORIZONTAL, LevelKind::Boss},
      {GameplayType::BONUS, TowerType::VERTICAL, LevelKind::Bonus},
      {GameplayType::PRINCESS, TowerType::VERTICAL, LevelKind::Princess},
      {GameplayType::TREASURE, TowerType::HORIZONTAL, LevelKind::Treasure},
  };
  for (const Case& c : cases) {
    D_LevelManager d;
    d.gameplayType = c.g;
    d.towerType = c.t;
    EXPECT_EQ(LevelSet::KindOf(d), c.kind) << ToString(c.g) << " " << ToString(c.t);
  }
}

TEST(LevelDataSet, BuildIndexesFromFourAndTheSixLists) {
  QuietLog quiet;
  std::vector<LevelSet::Entry> entries;
  for (LevelData level :
       {Of(GameplayType::ENEMIES), Of(GameplayType::ENEMIES, TowerType::VERTICAL),
        Of(GameplayType::BOSS), Of(GameplayType::BONUS), Of(GameplayType::PRINCESS),
        Of(GameplayType::TREASURE), Of(GameplayType::SLAPGIRL)}) {
    LevelSet::Entry e;
    e.data = level;
    entries.push_back(e);
  }
  LevelSet set(entries);
  // Levels start at build index 4, so seven of them give 4 + 7 = 11 scenes, and the last one,
  // SLAPGIRL, sits at 10.
  EXPECT_EQ(set.SceneCount(), 11);
  EXPECT_EQ(set.levels()[0].buildIndex, 4);
  EXPECT_EQ(set.AtBuildIndex(10)->kind, LevelKind::Normal);
  // 3 and 11 lie just outside the range 4 to 10 and give null, not a neighbouring level.
  EXPECT_EQ(set.AtBuildIndex(3), nullptr);
  EXPECT_EQ(set.AtBuildIndex(11), nullptr);
  const LevelSceneLists& l = set.sceneLists();
  // ENEMIES came first and SLAPGIRL last; both are horizontal, so they share the normal list.
  EXPECT_EQ(l.listLevelNormalIndex, (std::vector<int>{4, 10}));
  EXPECT_EQ(l.listLevelVerticalIndex, std::vector<int>{5});
  EXPECT_EQ(l.listLevelBossIndex, std::vector<int>{6});
  EXPECT_EQ(l.listLevelBonuslIndex, std::vector<int>{7});
  EXPECT_EQ(l.listLevelPrincesslIndex, std::vector<int>{8});
  EXPECT_EQ(l.listLevelTreasureIndex, std::vector<int>{9});
  EXPECT_TRUE(set.warnings().empty());
}

TEST(LevelDataSet, MissingKindsFallBackWithAWarning) {
  QuietLog quiet;
  std::vector<LevelSet::Entry> entries(3);
  entries[0].data = Of(GameplayType::BOSS);
  entries[1].error = "x.json: broken";  // keeps build index 5, belongs to no list
  entries[2].data = Of(GameplayType::ENEMIES);
  LevelSet set(entries);
  const LevelSceneLists& l = set.sceneLists();
  EXPECT_EQ(l.listLevelNormalIndex, std::vector<int>{6});
  EXPECT_EQ(l.listLevelBossIndex, std::vector<int>{4});
  // The four kinds without a level of their own take over the normal list, here just 6.
  for (const auto* list : {&l.listLevelVerticalIndex, &l.listLevelBonuslIndex,
                           &l.listLevelPrincesslIndex, &l.listLevelTreasureIndex})
    EXPECT_EQ(*list, std::vector<int>{6});
  // One warning for each list that fell back, with the vertical one first.
  ASSERT_EQ(set.warnings().size(), 4u);
  EXPECT_EQ(
      set.warnings()[0],
      "listLevelVerticalIndex: no vertical level among the authored levels; using the normal list");
  // Messages are captured even while logging is off.
  EXPECT_EQ(engine::Debug::Captured().size(), 4u);

  // Without a normal level the normal list takes every readable level.
  std::vector<LevelSet::Entry> bossOnly(1);
  // Two fallbacks in a row: the normal list takes the boss level at 4, then the treasure list
  // takes the normal list.
  bossOnly[0].data = Of(GameplayType::BOSS);
  LevelSet boss(bossOnly);
  EXPECT_EQ(boss.sceneLists().listLevelNormalIndex, std::vector<int>{4});
  EXPECT_EQ(boss.sceneLists().listLevelTreasureIndex, std::vector<int>{4});
}

TEST(LevelDataSet, FolderSortedByNameWithBrokenFilesKeptInPlace) {
  QuietLog quiet;
  TempDir scratch;
  const fs::path& dir = scratch.path();
  fs::create_directories(dir / "sub.json");  // a folder, not a level
  // A bonus level needs its chest to be playable; one without is refused like a broken file.
  std::ofstream(dir / "b.json") << R"({"gameplayType": "BONUS", "towerType": "HORIZONTAL",
    "defaultPlayerPower": 10, "towers": [ { "floors": [ [ { "prefab": "BonusChest",
    "position": 3, "power": 0, "operator": "ADD", "type": "TREASURE" } ] ] } ] })";
  // Written after b.json but expected first, which shows the order comes from the name. The
  // temporary stream closes at the end of the statement, so the text is written out before the
  // folder is read.
  std::ofstream(dir / "a.json") << Of(GameplayType::ENEMIES).ToJson();
  std::ofstream(dir / "c.json") << "{ not json";
  std::ofstream(dir / "notes.txt") << "ignored";
  LevelSet set = LevelSet::FromDirectory(dir);
  ASSERT_EQ(set.levels().size(), 3u);
  EXPECT_EQ(set.levels()[0].path.filename(), "a.json");
  EXPECT_EQ(set.levels()[1].path.filename(), "b.json");
  EXPECT_EQ(set.levels()[2].path.filename(), "c.json");
  EXPECT_FALSE(set.levels()[2].data.has_value());
  EXPECT_NE(set.levels()[2].error.find("c.json: line 1"), std::string::npos);
  {
    std::ofstream(dir / "d.json") << Of(GameplayType::BONUS).ToJson();  // no chest
    LevelSet again = LevelSet::FromDirectory(dir);
    ASSERT_EQ(again.levels().size(), 4u);
    EXPECT_FALSE(again.levels()[3].data.has_value());
    EXPECT_NE(again.levels()[3].error.find("d.json"), std::string::npos) << again.levels()[3].error;
    fs::remove(dir / "d.json");
  }
  // This set was read before d.json existed: a.json is 4, b.json is 5, and the broken c.json holds
  // 6 without joining a list.
  EXPECT_EQ(set.sceneLists().listLevelBonuslIndex, std::vector<int>{5});
  EXPECT_EQ(set.sceneLists().listLevelNormalIndex, std::vector<int>{4});
  EXPECT_TRUE(set.error().empty());

  fs::remove_all(dir);  // a folder that is gone
  // A folder that cannot be listed gives an empty set with an error text instead of throwing.
  LevelSet none = LevelSet::FromDirectory(dir);
  EXPECT_TRUE(none.levels().empty());
  EXPECT_NE(none.error().find("cannot list the level folder"), std::string::npos);
}

TEST(LevelDataSet, AuthoredLevelsCoverEveryKind) {
  QuietLog quiet;
  LevelSet set = LevelSet::FromDirectory(LevelSet::DefaultDirectory());
  EXPECT_GE(set.levels().size(), 40u);
  EXPECT_EQ(set.levels()[0].path.filename(), "001.json");
  for (const LevelSet::Entry& e : set.levels()) EXPECT_TRUE(e.data.has_value()) << e.error;
  // No warning means no list had to fall back, so each kind has a level of its own. The message
  // after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(set.warnings().empty()) << set.warnings().front();
}
