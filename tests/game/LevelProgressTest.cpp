/*
 * Checks how a player's level record advances through the build list, how a scene is picked once
 * the authored ones run out, and how a level reports its start and its end. The record leans on a
 * constraint that turns start indexes and the scene count into level counts, so the fixture fixes
 * the list at ten scenes and most cases start levels at index 4. Log output is captured and
 * compared, because several failures are reported there rather than thrown. The level manager
 * tests add a host that only records the calls it gets.
 */
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <climits>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/LevelConstraint.h"
#include "progress/LevelManager.h"
#include "progress/LevelSceneChoice.h"
#include "progress/LunaroDataLevel.h"
#include "progress/PlayerDataManager.h"

namespace {

// Keeps the order of capture, so callers can compare the whole list or just its first entry.
std::vector<std::string> Logged(engine::LogLevel level) {
  std::vector<std::string> out;
  for (auto& e : engine::Debug::Captured())
    if (e.level == level) out.push_back(e.text);
  return out;
}

class LevelProgressTest : public ::testing::Test {
 protected:
  // The capture is emptied for each test because some tests compare the complete list of errors or
  // warnings; a leftover entry would fail them.
  void SetUp() override {
    engine::PlayerPrefs::Use(nullptr);
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    SetSceneCount(10);
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
  }
  // The entries are identical placeholders: the tests depend on how many scenes there are, since
  // the last type's levels run to the end of the list.
  void SetSceneCount(int n) {
    engine.scenes().SetBuildList(std::vector<engine::SceneDefinition>(n, {"scene", nullptr}));
  }
  static LunaroDataLevel Record(std::vector<int> startIndexes) {
    LunaroDataLevel record;
    record.SetLevelConstraint(LevelConstraint(std::move(startIndexes)));
    return record;
  }
  // Throws if the record holds no entry for Normal, which fails the test instead of reading a
  // made-up value.
  static int MaxLevel(LunaroDataLevel& r) {
    return r.LevelTypesIndex().at(LevelType::Normal).maxLevel;
  }
  // gtest makes a new fixture object for each test, so no scene or game object is carried over
  // from one test to the next.
  engine::Engine engine;
};

}  // namespace

TEST_F(LevelProgressTest, FreshRecordStartsAtTheFirstLevelScene) {
  auto record = Record({4});
  EXPECT_EQ(record.DisplayLevel(), 1);
  EXPECT_EQ(record.GetCurrentLevel(), 1);
  // No maximum has been recorded yet. The first win replaces this with 2, the level it leads to.
  EXPECT_EQ(MaxLevel(record), INT_MIN);
  EXPECT_FALSE(record.IsKeyCollected());
  EXPECT_EQ(record.GetBuildIndex(), 4);
  EXPECT_EQ(record.ToString(), "level: 1, levelType: Normal");
}

TEST_F(LevelProgressTest, WinsWalkTheAuthoredScenesThenWrapToTheFirst) {
  auto record = Record({4});  // 10 scenes: level scenes 4..9
  struct Step {
    int display, level, max, buildIndex;
  } after[] = {{2, 2, 2, 5}, {3, 3, 3, 6}, {4, 4, 4, 7}, {5, 5, 5, 8},
               {6, 6, 6, 9}, {7, 1, 1, 4}, {8, 2, 2, 5}};
  // Six scenes give levels 1 to 6. The sixth win would lead to level 7, so both the level and its
  // maximum restart at 1 and the build index returns to 4, while the display level goes on to 7.
  for (auto& s : after) {
    record.IncreaseLevel();
    EXPECT_EQ(record.DisplayLevel(), s.display);
    EXPECT_EQ(record.GetCurrentLevel(), s.level) << "display " << s.display;
    EXPECT_EQ(MaxLevel(record), s.max) << "display " << s.display;
    EXPECT_EQ(record.GetBuildIndex(), s.buildIndex) << "display " << s.display;
  }
  // Each win saved the record.
  EXPECT_EQ(LunaroDataLevel::FromJson(engine::PlayerPrefs::GetString("DataLevel"))->DisplayLevel(),
            8);
}

TEST_F(LevelProgressTest, WinClearsTheCollectedKey) {
  auto record = Record({4});
  record.SetIsKeyCollected(true);
  EXPECT_TRUE(record.IsKeyCollected());
  record.IncreaseLevel();
  EXPECT_FALSE(record.IsKeyCollected());
}

// A start index of -1 marks a type that has no scenes. Its count is -1 too, so the next level is
// past the end each time and falls back to 1. The display level still counts the three wins, 1 + 3
// = 4. No error is logged, unlike with a constraint that was never set.
TEST_F(LevelProgressTest, TypeWithoutScenesRestartsEveryIncreaseAndHasNoBuildIndex) {
  auto record = Record({-1});
  EXPECT_EQ(record.LevelConstraint().GetLevelCount(LevelType::Normal), -1);
  for (int i = 0; i < 3; ++i) {
    record.IncreaseLevel();
    EXPECT_EQ(record.GetCurrentLevel(), 1);
    EXPECT_EQ(MaxLevel(record), 1);
  }
  EXPECT_EQ(record.DisplayLevel(), 4);
  EXPECT_EQ(record.GetBuildIndex(), -1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty());
}

TEST_F(LevelProgressTest, LevelCountsFollowTheStartIndexes) {
  // The last type runs to the end of the build list: 10 - 4 = 6, and 4 - 4 = 0 when nothing
  // follows the start. With {4, 8} the first type stops where the second begins: 8 - 4 = 4.
  struct Case {
    std::vector<int> startIndexes;
    int sceneCount, expected;
  } cases[] = {
      {{4}, 10, 6},
      {{4}, 4, 0},
      {{4, 8}, 10, 4},  // not the last entry: up to the next type's start
      {{-1}, 10, -1},
  };
  for (auto& c : cases) {
    SetSceneCount(c.sceneCount);
    LevelConstraint constraint(c.startIndexes);
    EXPECT_EQ(constraint.GetLevelCount(LevelType::Normal), c.expected);
  }
  SetSceneCount(10);
  // Without a type, the start is 4 here although 6 is listed first, so callers must not take the
  // first entry for the lowest scene.
  LevelConstraint unordered({6, 4});
  EXPECT_EQ(unordered.GetStartIndex(), 4);
  EXPECT_EQ(unordered.GetLevelCount(), 7);

  LevelConstraint constraint({4});
  EXPECT_EQ(constraint.GetLevelTypeFromBuildIndex(4), LevelType::Normal);
  EXPECT_EQ(constraint.GetLevelTypeFromBuildIndex(9), LevelType::Normal);
  EXPECT_EQ(constraint.GetLevelIndexFromBuildIndex(7), 3);
  // 3 is just below the first level scene and 10 is one past the last. For these the returned
  // value is not a real level type, so it has to be checked with IsLevelType before it is used.
  for (int outside : {-1, 0, 3, 10})
    EXPECT_FALSE(IsLevelType(static_cast<int>(constraint.GetLevelTypeFromBuildIndex(outside))))
        << outside;
}

// Asking without a type gives -1, but asking for a given type throws. The try blocks are there to
// compare the full message text, and ADD_FAILURE catches the case where nothing is thrown.
TEST_F(LevelProgressTest, ConstraintWithoutEntriesFailsWithTheExactMessages) {
  LevelConstraint empty;
  EXPECT_EQ(empty.GetStartIndex(), -1);
  try {
    empty.GetStartIndex(LevelType::Normal);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(),
                 "startIndexes has less values than LevelType. There should be 1 values.");
  }
  try {
    empty.GetLevelCount(LevelType::Normal);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "startIndexes lacks a value for Normal");
  }
}

TEST_F(LevelProgressTest, UnsetConstraintIsReportedAndTheRecordCarriesOn) {
  LunaroDataLevel record;
  EXPECT_EQ(record.GetBuildIndex(), -1);
  record.IncreaseLevel();  // the level count cannot be told: the index starts again
  EXPECT_EQ(record.DisplayLevel(), 2);
  EXPECT_EQ(record.GetCurrentLevel(), 1);
  auto errors = Logged(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "levelConstraint is not set, using default values!");
  // The message is logged once although several calls above ran without a constraint. Other errors
  // may stand beside it, which is why the whole list is not compared.
  EXPECT_EQ(
      std::count(errors.begin(), errors.end(), "levelConstraint is not set, using default values!"),
      1);
}

TEST_F(LevelProgressTest, SetLevelClampsToTheTypesScenes) {
  auto record = Record({4});  // 6 level scenes
  struct Case {
    int level, expected;
  } cases[] = {{3, 3}, {0, 1}, {-5, 1}, {6, 6}, {40, 6}};
  for (auto& c : cases) {
    record.SetLevel(LevelType::Normal, c.level);
    EXPECT_EQ(record.GetCurrentLevel(), c.expected) << c.level;
  }
  // The last case left the level at 6, the final scene of the type.
  record.SetLevel(LevelType::Normal, true);
  EXPECT_EQ(record.GetCurrentLevel(), 1);  // past the last scene: back to the first
  // Levels count from 1 and scenes from 4, so build index 6 is level 3 and 9 is level 6. The
  // refused index below must leave that 6 untouched.
  for (int buildIndex : {4, 6, 9}) {
    record.SetLevel(buildIndex);
    EXPECT_EQ(record.GetBuildIndex(), buildIndex);  // a build index selects that very scene
  }
  EXPECT_EQ(record.GetCurrentLevel(), 6);
  record.SetLevel(2);  // not a level scene: refused
  EXPECT_EQ(record.GetCurrentLevel(), 6);
  EXPECT_EQ(Logged(engine::LogLevel::Error),
            (std::vector<std::string>{"Build index 2 is not a level scene"}));
  EXPECT_EQ(record.DisplayLevel(), 1);  // only a win moves the display level
}

// With N scenes in the build list, the record decides up to display level N - 4. From N - 3 on,
// the display level modulo 6 picks the list: 0 bonus, 1 normal, 2 vertical, 3 treasure, 4
// princess, 5 boss. So 15 % 6 = 3 gives scene 16. For -1 the C++ remainder is -1, which matches
// none of the six, and the result is 0.
TEST_F(LevelProgressTest, AuthoredLevelsUseTheRecordAndLaterOnesCycleTheKinds) {
  // One scene per kind, so the result tells which list was used.
  LevelSceneLists lists;
  lists.listLevelNormalIndex = {11};
  lists.listLevelVerticalIndex = {12};
  lists.listLevelBossIndex = {13};
  lists.listLevelBonuslIndex = {14};
  lists.listLevelPrincesslIndex = {15};
  lists.listLevelTreasureIndex = {16};
  auto record = Record({4});
  for (int i = 0; i < 5; ++i) record.IncreaseLevel();
  ASSERT_EQ(record.DisplayLevel(), 6);
  EXPECT_EQ(ChooseLevelBuildIndex(record, 10, lists), 9);  // N - 4: still the record's scene
  record.IncreaseLevel();
  EXPECT_EQ(ChooseLevelBuildIndex(record, 10, lists), 11);  // N - 3: 7 % 6 = 1, normal

  struct Case {
    int displayLevel, expected;
  } cases[] = {
      {12, 14}, {13, 11}, {14, 12}, {15, 16}, {16, 15}, {17, 13}, {18, 14}, {-1, 0},
  };
  for (auto& c : cases)
    EXPECT_EQ(RandomBuildIndex(c.displayLevel, lists), c.expected) << c.displayLevel;
}

// Display level 17 leaves remainder 5, the boss list. Seeding again with the same number must
// repeat the whole sequence of 30 draws, and the set comparison checks both that no scene from
// outside the list appears and that all three come up.
TEST_F(LevelProgressTest, RandomSceneOfAKindIsDrawnFromTheSeededGenerator) {
  LevelSceneLists lists;
  lists.listLevelBossIndex = {20, 21, 22};
  auto draw = [&](uint64_t seed) {
    engine::Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < 30; ++i) out.push_back(RandomBuildIndex(17, lists));
    return out;
  };
  auto first = draw(42);
  EXPECT_EQ(first, draw(42));
  EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{20, 21, 22}));
}

// The filled normal list is not used as a substitute for the empty boss list. The result is -1,
// which the validity check then rejects, so a caller that runs it does not try to load a scene.
TEST_F(LevelProgressTest, EmptyListOfTheChosenKindIsAnErrorNotACrash) {
  LevelSceneLists lists;
  lists.listLevelNormalIndex = {11};
  EXPECT_EQ(RandomBuildIndex(17, lists), -1);
  EXPECT_EQ(
      Logged(engine::LogLevel::Error),
      (std::vector<std::string>{"listLevelBossIndex is empty: no scene for display level 17"}));
  EXPECT_FALSE(IsValidLevelBuildIndex(-1, 1, 10));
}

// The second argument is the master scene's index and the third the number of scenes, both bounds
// exclusive: with 1 and 10 the valid indexes are 2 to 9.
TEST_F(LevelProgressTest, OnlyScenesAboveTheMasterSceneAndInsideTheListAreValid) {
  struct Case {
    int buildIndex;
    bool valid;
  } cases[] = {{0, false}, {1, false}, {2, true}, {4, true}, {9, true}, {10, false}, {-1, false}};
  for (auto& c : cases)
    EXPECT_EQ(IsValidLevelBuildIndex(c.buildIndex, 1, 10), c.valid) << c.buildIndex;
}

namespace {

// Stores the requests in the order they arrive and does nothing with them, so an ended level stays
// loaded and the delay can be checked without waiting for it.
struct FakeHost : ILevelHost {
  std::vector<LevelManager*> registered;
  std::vector<std::pair<LevelResult, float>> endgames;
  void RegisterLevelManager(LevelManager* lm) override { registered.push_back(lm); }
  void DelayedEndgame(LevelResult r, float delay) override { endgames.emplace_back(r, delay); }
};

// Counts the setups but still calls the base version, so the state reset under test really
// happens.
struct TestLevel : LevelManager {
  int setups = 0;
  void SetUpLevelEnvironment() override {
    ++setups;
    LevelManager::SetUpLevelEnvironment();
  }
  void StartLevel() override {}
};

class LevelManagerTest : public LevelProgressTest {
 protected:
  void SetUp() override {
    LevelProgressTest::SetUp();
    LevelManager::SetHost(&host);
  }
  // The host is a member of the fixture and goes away with it, so the shared pointer is cleared
  // first; otherwise it would dangle into the next test.
  void TearDown() override { LevelManager::SetHost(nullptr); }
  FakeHost host;
};

}  // namespace

// Two levels exist at once to show which one wins. The Lose set before the first frame is wiped by
// the setup that runs in that frame, and both levels register in creation order. Destroying the
// newest leaves Instance null: it is not handed back to the older level, which is still alive.
TEST_F(LevelManagerTest, StartSetsUpTheLevelThenRegistersIt) {
  auto* first = engine::GameObject::Create("L1")->AddComponent<TestLevel>();
  auto* level = engine::GameObject::Create("L2")->AddComponent<TestLevel>();
  EXPECT_EQ(LevelManager::Instance(), level);  // the newest
  level->SetResult(LevelResult::Lose);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(level->setups, 1);
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
  EXPECT_EQ(host.registered, (std::vector<LevelManager*>{first, level}));
  engine::Destroy(level->gameObject());
  engine.Step(1 / 60.0f);
  EXPECT_EQ(LevelManager::Instance(), nullptr);
}

// The second request changes neither the result nor the host's list and leaves only a warning.
// Resetting the state reopens the level for one more result.
TEST_F(LevelManagerTest, FirstResultEndsTheLevelOnceUntilTheStateIsReset) {
  auto* level = engine::GameObject::Create("L")->AddComponent<TestLevel>();
  level->EndGame(LevelResult::Win);
  level->EndGame(LevelResult::Lose);
  EXPECT_EQ(level->Result(), LevelResult::Win);
  ASSERT_EQ(host.endgames.size(), 1u);
  EXPECT_EQ(host.endgames[0], std::make_pair(LevelResult::Win, 0.5f));
  EXPECT_EQ(Logged(engine::LogLevel::Warning),
            (std::vector<std::string>{"Level has already ended with result $Win but another "
                                      "request for result $Lose is still being sent!"}));
  level->ResetLevelState();
  level->EndGame(LevelResult::Lose);
  EXPECT_EQ(host.endgames.size(), 2u);
  EXPECT_EQ(host.endgames[1].first, LevelResult::Lose);
}
