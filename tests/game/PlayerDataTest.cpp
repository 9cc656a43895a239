/*
 * Checks how PlayerDataManager keeps progress in the preferences: defaults, exact key names, the
 * reading rule of each flag, and the level record held as JSON. The fixture gives each test an
 * empty store, a fresh engine and one manager. The key tables go in one direction: write through a
 * setter and read the raw entry with Stored, or plant a raw entry and read through a getter. Rows
 * of a table share the store, so entries written by earlier rows are still there for later ones.
 */
#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <climits>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "progress/LunaroDataLevel.h"
#include "progress/PlayerDataManager.h"

using engine::PlayerPrefs;
using engine::PrefValue;

namespace {

class PlayerDataTest : public ::testing::Test {
 protected:
  // The log is cleared before the manager is created, so Warnings covers the manager's whole life.
  // Switching logging off does not stop entries being captured: the unreadable-record test still
  // finds its warnings.
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    store = engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
  }
  // Reads past the manager, so a wrong key or stored type shows up even when getter and setter
  // agree with each other. A missing key gives an empty optional.
  static std::optional<PrefValue> Stored(const std::string& key) {
    return PlayerPrefs::Store().Get(key);
  }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (auto& e : engine::Debug::TakeCaptured())
      if (e.level != engine::LogLevel::Log) out.push_back(e.text);
    return out;
  }
  engine::Engine engine;
  PlayerDataManager* store = nullptr;
};

}  // namespace

TEST_F(PlayerDataTest, FirstStartReadsEveryDefaultWithoutWritingAnything) {
  EXPECT_EQ(PlayerDataManager::Instance(), store);
  auto& s = *store;
  struct Case {
    const char* what;
    std::function<int()> read;
    int expected;
  } cases[] = {
      {"gold", [&] { return s.GetGold(); }, 0},
      {"keys", [&] { return s.GetKey(); }, 0},
      {"max level reached", [&] { return s.GetMaxLevelReached(); }, 1},
      {"sound", [&] { return int(s.GetSoundSetting()); }, 1},
      {"music", [&] { return int(s.GetMusicSetting()); }, 1},
      {"vibration", [&] { return int(s.GetVibrateSetting()); }, 1},
      {"free spin", [&] { return int(s.GetFreeSpin()); }, 1},
      {"daily video spins (no wheel asset)", [&] { return s.GetNumberWatchDailyVideo(); }, 0},
      {"video spins watched", [&] { return s.GetNumberWatchVideoSpin(); }, 0},
      {"reward index", [&] { return s.GetCurrentIndexRewardEndGame(); }, 0},
      {"reward progress", [&] { return s.GetProcessReceiveRewardEndGame(); }, 0},
      {"plays", [&] { return s.GetNumberPlay(); }, 0},
      {"armour equipped", [&] { return s.GetIdEquipSkin(TypeEquipment::Armor); }, -1},
      {"hat equipped", [&] { return s.GetIdEquipSkin(TypeEquipment::Weapon); }, -1},
      {"skin equipped", [&] { return s.GetIdEquipSkin(TypeEquipment::Skin); }, -1},
      {"pet equipped", [&] { return s.GetIdEquipSkin(TypeEquipment::Pet); }, -1},
      {"skin 3 owned", [&] { return int(s.GetUnlockSkin(TypeEquipment::Skin, 3)); }, 0},
      {"videos for pet 2", [&] { return s.GetVideoSkinCount(TypeEquipment::Pet, 2); }, 0},
      {"castle tower", [&] { return s.GetCurrentTower(); }, 0},
      {"tower 2 unlocked", [&] { return int(s.GetUnlockTower(2)); }, 0},
      {"customer in slot", [&] { return int(s.GetCustomerPosition(0, 1, 2)); }, 0},
      {"waiting customers", [&] { return s.GetCustomerQuantity(); }, 0},
      {"girls to place", [&] { return s.GetGirlQuantity(); }, 0},
      {"castle tutorial pending", [&] { return int(s.GetFirstTimeBrothelPlayerTut()); }, 1},
      {"first castle visit pending", [&] { return int(s.GetFirstTimeBrothel()); }, 1},
      {"second castle visit pending", [&] { return int(s.GetSecondTimeBrothel()); }, 1},
      {"room original price", [&] { return s.GetOriginalCoin(0, 3); }, 0},
      {"room 0/0 coins to unlock", [&] { return s.GetCoinToUnlock(0, 0); }, 500},
      {"room 4/7 coins to unlock", [&] { return s.GetCoinToUnlock(4, 7); }, 500},
      {"room unlock type", [&] { return s.GetUnlockType(1, 2); }, -1},
      {"room unlocked", [&] { return int(s.GetUnlockRoom(1, 2)); }, 0},
      {"girl in slot", [&] { return int(s.GetPositionOccupied(1, 2, 0)); }, 0},
      {"girl type", [&] { return int(s.GetGirlType(1, 2, 0)); }, 0},
      {"customer type", [&] { return int(s.GetCustomerType(1, 2, 0)); }, 0},
      {"first time", [&] { return s.GetFirstTime(); }, 0},
  };
  // Absence does not always mean zero: sound and the free spin are on, nothing equipped reads as
  // -1, and a room costs 500 coins. The castle's pending flags are true with no key stored.
  for (auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  EXPECT_EQ(s.GetCustomerTimer(1, 2, 3), 0.0f);
  EXPECT_EQ(s.GetTimeLoginSpinFreeWheel(), "");
  EXPECT_EQ(s.GetTimeLoginSpinVideo(), "");
  EXPECT_EQ(s.GetTimeLoginOpenGift(), "");
  auto record = s.GetDataLevel(LevelConstraint({4}));
  EXPECT_EQ(record->DisplayLevel(), 1);
  EXPECT_EQ(record->GetCurrentLevel(), 1);
  // Reading must not write: a getter that stored its default would fix that value for good, even
  // if the default later changed.
  EXPECT_TRUE(PlayerPrefs::Store().Entries().empty());
}

TEST_F(PlayerDataTest, DailyVideoSpinsDefaultToTheWheelAsset) {
  // The last argument is the wheel's daily count. It is used only while no count is stored: the
  // stored 1 below wins over 3.
  store->SetDataAssets(nullptr, nullptr, nullptr, nullptr, 3);
  EXPECT_EQ(store->GetNumberWatchDailyVideo(), 3);
  store->SetNumberWatchDailyVideo(1);
  EXPECT_EQ(store->GetNumberWatchDailyVideo(), 1);
}

// These keys are the save format. Renaming one makes existing entries unreachable, and the getter
// falls back to its default, so the odd spellings and the trailing spaces, as in "DataBrothel
// current tower ", have to stay.
TEST_F(PlayerDataTest, SettersWriteTheExactKeysAndValues) {
  auto& s = *store;
  struct Case {
    std::function<void()> write;
    // Indices are appended in decimal with nothing between them: 1, 12 and 3 give "1123", and -1,
    // 2 and 3 give "-123".
    std::string key;
    PrefValue stored;
  } cases[] = {
      {[&] { s.SetGold(120); }, "GOLD", 120},
      {[&] { s.SetKey(2); }, "KEY", 2},
      {[&] { s.SetIdEquipSkin(TypeEquipment::Weapon, 11); }, "DataEquipSkinWeapon", 11},
      {[&] { s.SetVideoSkinCount(TypeEquipment::Armor, 5, 2); }, "DataNumberWatchVideoArmor5", 2},
      {[&] { s.SetCurrentIndexRewardEndGame(3); }, "CurrentRewardEndGame", 3},
      {[&] { s.SetProcessReceiveRewardEndGame(40); }, "ProcessReceiveEndGame", 40},
      {[&] { s.SetNumberWatchDailyVideo(4); }, "NumberWatchDailyVideo", 4},
      {[&] { s.SetFreeSpin(false); }, "FreeSpin", 0},
      {[&] { s.SetNumberWatchVideoSpin(6); }, "NumberWatchVideoSpin", 6},
      {[&] { s.SetTimeLoginSpinFreeWheel("t1"); }, "TimeSpinFreeWheel", std::string("t1")},
      {[&] { s.SetTimeLoginSpinVideo("t2"); }, "TimeLoginSpinVideo", std::string("t2")},
      {[&] { s.SetTimeLoginOpenGift("t3"); }, "TimeLoginOpenGift", std::string("t3")},
      {[&] { s.SetSoundSetting(false); }, "SoundSetting", 0},
      {[&] { s.SetMusicSetting(false); }, "MusicSetting", 0},
      {[&] { s.SetVibrateSetting(true); }, "VibrateSetting", 1},
      {[&] { s.SetNumberPlay(9); }, "NumberPlay", 9},
      {[&] { s.SetCurrentTower(2); }, "DataBrothel current tower ", 2},
      {[&] { s.SetUnLockTower(3, true); }, "DataBrothel unlock tower 3", 1},
      {[&] { s.SetCustomerTimer(1, 2, 3, 4.5f); }, "DataBrothel customer time123", 4.5f},
      {[&] { s.SetCustomerPosition(0, 4, 1, true); }, "DataBrothel customer position041", 1},
      {[&] { s.SetCustomerQuantity(7); }, "DataBrothel customer quantity ", 7},
      {[&] { s.SetGirlQuantity(2); }, "DataBrothel girl quantity ", 2},
      {[&] { s.SetFirstTimeBrothelPlayerTut(); }, "DataBrothel First time player Brothel", 1},
      {[&] { s.SetFirstTimeBrothel(); }, "DataBrothel First time Brothel", 1},
      {[&] { s.SetSecondTimeBrothel(); }, "DataBrothel Second time Brothel", 1},
      {[&] { s.SetOriginalCoin(1, 5, 800); }, "DataBrothel originalCoin 15", 800},
      {[&] { s.SetCoinToUnlock(1, 5, 300); }, "DataBrothel coinToUnlock 15", 300},
      {[&] { s.SetUnlockType(1, 5, BrothelRoomUnlockType::VIDEO); },
       "DataBrothel BrothelRoomUnlockType 15", 1},
      {[&] { s.SetUnlockRoom(2, 0, true); }, "DataBrothel unlockRoom 20", 1},
      {[&] { s.SetPositionOccupied(2, 0, 1, true); }, "DataBrothel positionOccupied 201", 1},
      {[&] { s.SetGirlType(1, 12, 3, BrothelGirlType::HotGirl); }, "DataBrothel girlType 1123", 0},
      {[&] { s.SetCustomerType(-1, 2, 3, CustomerType::StickMan); },
       "DataBrothel customerType -123", 0},
      {[&] { s.SetFirstTime(1); }, "First Time Brothel", 1},
  };
  for (auto& c : cases) {
    c.write();
    EXPECT_EQ(Stored(c.key), std::optional<PrefValue>(c.stored)) << '"' << c.key << '"';
  }
  // One entry per row proves two things: no setter in the table writes a second key, and no two
  // rows land on the same key.
  EXPECT_EQ(PlayerPrefs::Store().Entries().size(), std::size(cases));
}

// Joined without a separator, 1 and 12 give the same "112" as 11 and 2, so the two rooms share one
// entry. Indices from 0 to 9 cannot meet this way, as each takes exactly one character.
TEST_F(PlayerDataTest, CastleKeysOfDifferentTriplesCanCoincide) {
  store->SetUnlockRoom(1, 12, true);
  EXPECT_TRUE(store->GetUnlockRoom(11, 2));
  EXPECT_EQ(Stored("DataBrothel unlockRoom 112"), std::optional<PrefValue>(1));
}

// One call writes two entries, the owned flag under type and id and the equipped id under the type
// alone. Each type has its own equipped entry, so Pet stays at -1.
TEST_F(PlayerDataTest, UnlockingAnItemOwnsAndEquipsIt) {
  store->SetUnlockSkin(TypeEquipment::Skin, 3);
  EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::Skin, 3));
  EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::Skin), 3);
  EXPECT_EQ(Stored("DataTypeSkinSkin3"), std::optional<PrefValue>(1));
  EXPECT_EQ(Stored("DataEquipSkinSkin"), std::optional<PrefValue>(3));
  EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::Pet), -1);
}

// Stored 2 separates "equals 1" from looser tests, and -1 separates "above 0" from "not zero".
// Sound, towers and rooms reject 2, the free spin takes 2 but not -1, and an owned item takes
// both. The first-visit flag runs the other way: true with nothing stored, false with 5.
TEST_F(PlayerDataTest, EachFlagReadsByItsOwnRule) {
  auto& s = *store;
  struct Case {
    std::string key;
    int stored;
    std::function<bool()> read;
    bool expected;
  } cases[] = {
      {"SoundSetting", 2, [&] { return s.GetSoundSetting(); }, false},  // only 1 is on
      {"MusicSetting", 1, [&] { return s.GetMusicSetting(); }, true},
      {"VibrateSetting", 0, [&] { return s.GetVibrateSetting(); }, false},
      {"FreeSpin", 2, [&] { return s.GetFreeSpin(); }, true},  // anything above 0
      {"FreeSpin", 0, [&] { return s.GetFreeSpin(); }, false},
      {"FreeSpin", -1, [&] { return s.GetFreeSpin(); }, false},
      {"DataTypeSkinPet4", 2, [&] { return s.GetUnlockSkin(TypeEquipment::Pet, 4); }, true},
      {"DataTypeSkinPet4", -1, [&] { return s.GetUnlockSkin(TypeEquipment::Pet, 4); }, true},
      {"DataBrothel unlock tower 1", 2, [&] { return s.GetUnlockTower(1); }, false},
      {"DataBrothel unlockRoom 12", 2, [&] { return s.GetUnlockRoom(1, 2); }, false},
      {"DataBrothel First time Brothel", 5, [&] { return s.GetFirstTimeBrothel(); }, false},
  };
  for (auto& c : cases) {
    PlayerPrefs::SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
  }
  // A key stored with another type reads as its default.
  PlayerPrefs::SetString("GOLD", "lots");
  EXPECT_EQ(s.GetGold(), 0);
}

TEST_F(PlayerDataTest, RecordAfterAWinIsStoredAsExactCompactJsonAndReadsBack) {
  engine.scenes().SetBuildList(std::vector<engine::SceneDefinition>(10, {"s", nullptr}));
  auto record = store->GetDataLevel(LevelConstraint({4}));
  // No Save is called here: IncreaseLevel stores the record itself. A win on level 1 takes
  // displayLevel, currentLevel and maxLevel to 2 together.
  record->IncreaseLevel();
  // The comparison is on text, so member order and the absence of spaces count too. displayLevel
  // and DisplayLevel are both written, but only the first is read back; the table of ill-typed
  // members shows 9 winning over 3.
  const std::string expected =
      R"({"levelType":0,"displayLevel":2,"isKeyCollected":false,)"
      R"("levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":2,"maxLevel":2}},)"
      R"("LevelConstraint":{},"LevelType":0,"DisplayLevel":2})";
  EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), expected);

  // This setter stores the record as well; back is parsed anew from the preference and would
  // otherwise miss the flag.
  record->SetIsKeyCollected(true);
  auto back = store->GetDataLevel(LevelConstraint({4}));
  EXPECT_EQ(back->DisplayLevel(), 2);
  EXPECT_EQ(back->GetCurrentLevel(), 2);
  EXPECT_EQ(back->LevelTypesIndex().at(LevelType::Normal).maxLevel, 2);
  EXPECT_TRUE(back->IsKeyCollected());
  EXPECT_EQ(back->GetBuildIndex(), 5);
  EXPECT_TRUE(Warnings().empty());
}

// -2147483648 is INT_MIN, below every level number, so the first win replaces it; after one win
// the maximum is 2.
TEST_F(PlayerDataTest, FreshRecordStoresTheSmallestIntegerAsItsMaximum) {
  auto record = store->GetDataLevel(LevelConstraint({4}));
  record->Save();
  EXPECT_EQ(
      PlayerPrefs::GetString("DataLevel"),
      R"({"levelType":0,"displayLevel":1,"isKeyCollected":false,)"
      R"("levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":1,"maxLevel":-2147483648}},)"
      R"("LevelConstraint":{},"LevelType":0,"DisplayLevel":1})");
}

// The samples are a cut-off object, plain text, an array and null, none of them a complete JSON
// object. Reading one yields a level 1 record and a warning that names the key, but leaves the
// text alone; the next change to the record overwrites it.
TEST_F(PlayerDataTest, UnreadableRecordGivesAFreshOneAndIsKeptUntilTheRecordChanges) {
  engine.scenes().SetBuildList(std::vector<engine::SceneDefinition>(10, {"s", nullptr}));
  for (std::string bad : {"{\"displayLevel\":5", "not json", "[1,2]", "null"}) {
    PlayerPrefs::SetString("DataLevel", bad);
    auto record = store->GetDataLevel(LevelConstraint({4}));
    EXPECT_EQ(record->DisplayLevel(), 1) << bad;
    EXPECT_EQ(record->GetCurrentLevel(), 1) << bad;
    auto warnings = Warnings();
    ASSERT_FALSE(warnings.empty()) << bad;
    EXPECT_NE(warnings.front().find("\"DataLevel\""), std::string::npos) << warnings.front();
    EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), bad);
    record->IncreaseLevel();
    EXPECT_EQ(LunaroDataLevel::FromJson(PlayerPrefs::GetString("DataLevel"))->DisplayLevel(), 2);
  }
}

// FromJson gives a record for each JSON object here and judges members one by one: a member of the
// wrong type or range keeps its fresh value and adds one problem, while its neighbours are still
// read. Missing and unknown members add none.
TEST_F(PlayerDataTest, MissingOrIllTypedMembersKeepFreshValues) {
  struct Case {
    // 4294967296 is 2^32 and does not fit an int; it is refused, not cut down to 0. 2.5 is refused
    // as a level though maxLevel 3 beside it is kept. A Normal entry of 7 costs one problem and
    // leaves the whole entry fresh, yet isKeyCollected after it is still read.
    const char* json;
    int displayLevel, currentLevel, maxLevel;
    bool key;
    size_t problems;
  } cases[] = {
      {R"({})", 1, 1, INT_MIN, false, 0},
      {R"({"displayLevel":9,"extra":[1],"DisplayLevel":3})", 9, 1, INT_MIN, false, 0},
      {R"({"displayLevel":"9","isKeyCollected":1})", 1, 1, INT_MIN, false, 2},
      {R"({"displayLevel":4294967296})", 1, 1, INT_MIN, false, 1},
      {R"({"levelType":3,"levelTypesIndex":{"Normal":{"currentLevel":4}}})", 1, 4, INT_MIN, false,
       1},
      {R"({"levelTypesIndex":{"Normal":{"currentLevel":2.5,"maxLevel":3},"Other":{}}})", 1, 1, 3,
       false, 1},
      {R"({"levelTypesIndex":{"Normal":7},"isKeyCollected":true})", 1, 1, INT_MIN, true, 1},
  };
  for (auto& c : cases) {
    std::vector<std::string> problems;
    auto record = LunaroDataLevel::FromJson(c.json, &problems);
    ASSERT_TRUE(record) << c.json;
    EXPECT_EQ(record->DisplayLevel(), c.displayLevel) << c.json;
    EXPECT_EQ(record->GetCurrentLevel(), c.currentLevel) << c.json;
    EXPECT_EQ(record->LevelTypesIndex().at(LevelType::Normal).maxLevel, c.maxLevel) << c.json;
    EXPECT_EQ(record->LevelType(), LevelType::Normal) << c.json;
    EXPECT_EQ(record->IsKeyCollected(), c.key) << c.json;
    EXPECT_EQ(problems.size(), c.problems) << c.json;
  }
}

// The pool holds 14 ids and refills once it is empty, so draws 1 to 14 and 15 to 28 each cover the
// full set. The fixed seed makes the order repeatable.
TEST_F(PlayerDataTest, OtherPlayersSkinsComeOnceEachBeforeAnyRepeats) {
  engine::Random::InitState(7);
  for (int round = 0; round < 2; ++round) {
    std::set<int> seen;
    for (int i = 0; i < 14; ++i) seen.insert(store->GetIdSkinOtherPlayer());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  }
  // This draw leaves 13 ids in the new pool. Without the clear, the 14 draws below would take
  // those 13 and one from a refill, which could repeat one of them.
  store->GetIdSkinOtherPlayer();
  store->ClearListIdSkin();  // a fresh pool again: 14 more distinct ids
  std::set<int> seen;
  for (int i = 0; i < 14; ++i) seen.insert(store->GetIdSkinOtherPlayer());
  EXPECT_EQ(seen.size(), 14u);
}

TEST_F(PlayerDataTest, NewestStoreIsTheInstanceAndNoneOnceDestroyed) {
  auto* second = engine::GameObject::Create("Second")->AddComponent<PlayerDataManager>();
  EXPECT_EQ(PlayerDataManager::Instance(), second);
  engine::Destroy(second->gameObject());
  // The destroyed component is expected to be gone after this frame. Instance then becomes null
  // and does not fall back to the first store, though nothing has destroyed that one.
  engine.Step(1 / 60.0f);
  EXPECT_EQ(PlayerDataManager::Instance(), nullptr);
}
