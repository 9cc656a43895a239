/*
 * Tests the JSON form of a level: reading it, writing it back, and the errors for input that
 * doesn't fit. Parse takes the text and a file name that it repeats in errors; it throws a
 * DataError with file, field and message, whereas TryLoad logs the error and returns nothing.
 * Unknown members are not errors but are kept as a list of paths. The last two tests cover the
 * name tables the parser depends on, for templates and for enumerations.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "battle/LevelData.h"
#include "battle/LevelDataTemplates.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"

namespace {

// The format's own example, with every optional field written.
constexpr const char* kExample = R"({
  "gameplayType": "ENEMIES",
  "towerType": "HORIZONTAL",
  "unlockType": "NORMAL",
  "defaultPlayerPower": 10,
  "bossPrefab": null,
  "bossPower": 0,
  "orthoSizeNormal": 16,
  "orthoSizeBoss": 25,
  "towers": [
    { "lockPos": -1,
      "floors": [
        [ { "prefab": "Enemy_Sword", "position": 3, "power": 5, "operator": "ADD", "type": "ENEMY" } ],
        [ { "prefab": "TrapSaw", "position": 2, "power": 2, "operator": "DIV", "type": "TRAP" },
          { "prefab": "Enemy_Empty", "position": 3, "power": 4, "operator": "ADD", "type": "ENEMY" } ]
      ] }
  ]
})";

// A minimal level with `member` spliced into the first spawner, the tower or the root.
std::string Level(
    const std::string& root = "", const std::string& tower = "",
    const std::string& spawner =
        R"("prefab": "Enemy_Sword", "position": 3, "power": 5, "operator": "ADD", "type": "ENEMY")") {
  // `root` and `tower` go in front of existing members, so they must end with a comma, while
  // `spawner` replaces the whole member list of the single spawner. A member in `root` that
  // repeats an earlier one takes effect in its place, which is how a case below turns the gameplay
  // type into "ENEMY".
  return R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10, )" +
         root + R"("towers": [{ )" + tower + R"("floors": [[{ )" + spawner + R"( }]] }]})";
}

}  // namespace

TEST(LevelData, ReadsEveryFieldAndTheDefaults) {
  LevelData full = LevelData::Parse(kExample, "001.json");
  // Leaves out the optional members, so the values checked at the end can come only from the
  // defaults. The parser accepts a BOSS level without a boss; that is left to the level checker's
  // rules.
  const std::string minimal = R"({"gameplayType": "BOSS", "towerType": "VERTICAL",
    "defaultPlayerPower": 7, "towers": [{"floors": [[{"prefab": "Key", "position": 1,
    "power": 0, "operator": "MUL", "type": "KEYS"}]]}]})";
  LevelData defaults = LevelData::Parse(minimal, "002.json");

  const D_LevelManager& d = full.levelManagerData;
  EXPECT_EQ(d.gameplayType, GameplayType::ENEMIES);
  EXPECT_EQ(d.towerType, TowerType::HORIZONTAL);
  EXPECT_EQ(d.defaultPlayerPower, 10);
  ASSERT_EQ(full.listTowerData.size(), 1u);
  const D_Tower& tower = full.listTowerData[0];
  ASSERT_EQ(tower.dictionary.size(), 2u);
  // The outer index is the floor and the inner one the place in that floor's array, so this is the
  // first spawner on the second floor.
  const InteractableSpawner& saw = tower.dictionary.at(1).at(0);
  EXPECT_EQ(saw.InteractablePrefabs, "TrapSaw");
  EXPECT_EQ(saw.Position, 2);
  EXPECT_EQ(saw.Power, 2);
  EXPECT_EQ(saw.ArithmeticOperator, MathOperator::DIV);
  EXPECT_EQ(saw.Type, InteractableType::TRAP);
  EXPECT_EQ(tower.dictionary.at(1).at(1).InteractablePrefabs, "Enemy_Empty");
  // The example uses only names the parser knows; a field dropped from the parser would turn up
  // here.
  EXPECT_TRUE(full.unknownFields.empty());

  const D_LevelManager& m = defaults.levelManagerData;
  EXPECT_EQ(m.gameplayType, GameplayType::BOSS);
  EXPECT_EQ(m.towerType, TowerType::VERTICAL);
  EXPECT_EQ(m.UnlockType, UnlockType::NORMAL);
  // A missing boss reads as an empty string.
  EXPECT_TRUE(m.bossPrefab.empty());
  EXPECT_EQ(m.bossPower, 0);
  EXPECT_FLOAT_EQ(m.orthoSizeNormal, 16);
  EXPECT_FLOAT_EQ(m.orthoSizeBoss, 25);
  EXPECT_EQ(m.additionalBuffMin, 1);
  EXPECT_EQ(m.additionalBuffMax, 10);
  // -1 stands for a tower without a lock.
  EXPECT_EQ(defaults.listTowerData[0].LockPos, -1);
}

TEST(LevelData, WrittenFormReadsBackTheSame) {
  LevelData level = LevelData::Parse(kExample, "001.json");
  // These values differ from the defaults, so a field lost in writing would come back changed.
  // Lock position 1 is allowed because the example's tower has floors 0 and 1.
  level.levelManagerData.bossPrefab = "Boss";
  level.levelManagerData.bossPower = 42;
  level.levelManagerData.UnlockType = UnlockType::VIDEO;
  level.listTowerData[0].LockPos = 1;
  LevelData again = LevelData::Parse(level.ToJson(), "again.json");
  // Equal texts alone are not enough: a field the writer left out would be absent from both. The
  // checks on single values below close that gap.
  EXPECT_EQ(again.ToJson(), level.ToJson());
  EXPECT_EQ(again.levelManagerData.bossPrefab, "Boss");
  EXPECT_EQ(again.levelManagerData.UnlockType, UnlockType::VIDEO);
  EXPECT_EQ(again.listTowerData[0].LockPos, 1);
}

TEST(LevelData, BrokenInputNamesFileAndField) {
  struct Case {
    // The text is also the trace label, so a failing case shows its input.
    std::string text;
    // The path to the offending member; empty when the document as a whole is wrong, as with an
    // array at the root.
    std::string field;
    std::string message;  // part of it
  };
  // Stops before the power, so a case can supply its own power, operator and type or leave one
  // out.
  const std::string spawnerHead = R"("prefab": "Enemy_Sword", "position": 3, )";
  // Several cases sit right at a limit. A tower with one floor allows lock position 0 but not 1,
  // and -2 is refused although -1 means no lock. Slots run from 0 to 4, so 5 and -1 both fail, and
  // Weapon_27 is one past the last weapon. A power of 3000000000 is a whole number but exceeds
  // 2147483647, the largest 32-bit int. In the vertical level, lock position 1 exists, yet the
  // last tower may have only one floor.
  const Case cases[] = {
      {"[]", "", "expected an object"},
      {R"({"towerType": "HORIZONTAL", "defaultPlayerPower": 1, "towers": []})", "gameplayType",
       "required but missing"},
      {Level(R"("gameplayType": "ENEMY", )"), "gameplayType", "unknown name \"ENEMY\""},
      {R"({"gameplayType": "ENEMIES", "towerType": "SIDEWAYS", "defaultPlayerPower": 1, "towers": []})",
       "towerType", "unknown name"},
      {Level(R"("unlockType": 1, )"), "unlockType", "expected one of NORMAL, VIDEO"},
      {R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": "10", "towers": []})",
       "defaultPlayerPower", "expected an integer"},
      {R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10, "towers": []})",
       "towers", "at least one enemy tower"},
      {R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10, "towers": {}})",
       "towers", "expected an array"},
      {Level(R"("bossPrefab": "Dragon", )"), "bossPrefab", "unknown template \"Dragon\""},
      {Level(R"("orthoSizeNormal": "big", )"), "orthoSizeNormal", "expected a number"},
      {R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10, "towers": [{}]})",
       "towers[0].floors", "required but missing"},
      {R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10, "towers": [{"floors": []}]})",
       "towers[0].floors", "at least one floor"},
      {R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10, "towers": [{"floors": [[]]}]})",
       "towers[0].floors[0]", "at least one interactable"},
      {Level("", R"("lockPos": 1, )"), "towers[0].lockPos", "from 0 to 0, got 1"},
      {Level("", R"("lockPos": -2, )"), "towers[0].lockPos", "got -2"},
      {R"({"gameplayType": "ENEMIES", "towerType": "VERTICAL", "defaultPlayerPower": 10, "towers": [
         {"floors": [[{"prefab": "Key", "position": 3, "power": 0, "operator": "ADD", "type": "KEYS"}]]},
         {"lockPos": 1, "floors": [
           [{"prefab": "Enemy_Sword", "position": 3, "power": 5, "operator": "ADD", "type": "ENEMY"}],
           [{"prefab": "Enemy_Sword", "position": 3, "power": 5, "operator": "ADD", "type": "ENEMY"}]]}]})",
       "towers[1].lockPos", "single floor"},
      {Level("", "", spawnerHead + R"("power": 5, "operator": "ADD")"),
       "towers[0].floors[0][0].type", "required but missing"},
      {Level(
           "", "",
           R"("prefab": "Dragon", "position": 3, "power": 5, "operator": "ADD", "type": "ENEMY")"),
       "towers[0].floors[0][0].prefab", "unknown template"},
      {Level(
           "", "",
           R"("prefab": "Weapon_27", "position": 3, "power": 5, "operator": "ADD", "type": "BUFF")"),
       "towers[0].floors[0][0].prefab", "unknown template \"Weapon_27\""},
      {Level(
           "", "",
           R"("prefab": "Enemy_Sword", "position": 5, "power": 5, "operator": "ADD", "type": "ENEMY")"),
       "towers[0].floors[0][0].position", "from 0 to 4, got 5"},
      {Level(
           "", "",
           R"("prefab": "Enemy_Sword", "position": -1, "power": 5, "operator": "ADD", "type": "ENEMY")"),
       "towers[0].floors[0][0].position", "from 0 to 4"},
      {Level("", "", spawnerHead + R"("power": 1.5, "operator": "ADD", "type": "ENEMY")"),
       "towers[0].floors[0][0].power", "expected an integer"},
      {Level("", "", spawnerHead + R"("power": 3000000000, "operator": "ADD", "type": "ENEMY")"),
       "towers[0].floors[0][0].power", "from -2147483648 to 2147483647"},
      {Level("", "", spawnerHead + R"("power": 5, "operator": "POW", "type": "ENEMY")"),
       "towers[0].floors[0][0].operator", "expected one of ADD, SUB, MUL, DIV"},
      {Level("", "", spawnerHead + R"("power": 5, "operator": "ADD", "type": "KEY")"),
       "towers[0].floors[0][0].type", "unknown name \"KEY\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // No file is opened here; the name is only carried into the error.
      LevelData::Parse(c.text, "data/levels/009.json");
      // Reached only if Parse did not throw. It records a failure without ending the loop, so the
      // remaining cases still run. An exception of another type is not caught here and would end
      // the test.
      ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
      EXPECT_EQ(e.file(), "data/levels/009.json");
      EXPECT_EQ(e.field(), c.field);
      // Only part of the message is compared, so its wording can grow around that part.
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(LevelData, SyntaxErrorsAndMissingFilesNameTheFile) {
  try {
    // The comma directly after the bracket is the syntax error, and it stands on the second line.
    LevelData::Parse("{\n  \"towers\": [,]\n}", "bad.json");
    ADD_FAILURE() << "accepted";
  } catch (const engine::DataError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    EXPECT_EQ(e.line(), 2);
  }
  std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "quorra-no-such-level.json";
  // Emptied first, so the single entry expected below must come from TryLoad.
  engine::Debug::ClearCaptured();
  bool shown = engine::Debug::logEnabled();
  // The error is intended, so it is kept out of the test output; the former setting returns right
  // after the call. Capturing goes on while the log is off.
  engine::Debug::SetLogEnabled(false);
  EXPECT_FALSE(LevelData::TryLoad(missing).has_value());
  engine::Debug::SetLogEnabled(shown);
  auto logged = engine::Debug::TakeCaptured();
  // Stops the test if nothing was captured, because the next lines read the first entry.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, engine::LogLevel::Error);
  EXPECT_NE(logged[0].text.find(missing.string()), std::string::npos);
}

TEST(LevelData, RemembersUnknownMembers) {
  // One unknown member at each level: the root, the tower and the spawner.
  LevelData level = LevelData::Parse(
      Level(
          R"("bosPower": 3, )", R"("lockpos": 0, )",
          R"("prefab": "Enemy_Sword", "position": 3, "power": 5, "operator": "ADD", "type": "ENEMY", "hp": 1)"),
      "x.json");
  // Paths are full and run from the root inwards. The level checker later reports entries of this
  // list as unknown fields.
  EXPECT_EQ(level.unknownFields, (std::vector<std::string>{"bosPower", "towers[0].lockpos",
                                                           "towers[0].floors[0][0].hp"}));
  // Names are case-sensitive: "lockpos" is recorded as unknown and its 0 does not reach LockPos,
  // which keeps its default.
  EXPECT_EQ(level.listTowerData[0].LockPos, -1);
}

TEST(LevelData, TemplateNamesAndWhatTheyStandFor) {
  struct Case {
    const char* name;
    TemplateKind kind;
    // Empty for an unknown template, which has no type to compare with a spawner's.
    std::optional<InteractableType> type;
  };
  // Kind is finer than type: Treasure and BonusChest share TREASURE, and the two princesses share
  // PRINCESS. The last four names are near misses: a number past 26, a leading zero, no number and
  // the wrong case.
  const Case cases[] = {
      {"Enemy_Empty", TemplateKind::Enemy, InteractableType::ENEMY},
      {"Rainbow_Orange", TemplateKind::Enemy, InteractableType::ENEMY},
      {"FourHands", TemplateKind::Enemy, InteractableType::ENEMY},
      {"TrapBear", TemplateKind::Trap, InteractableType::TRAP},
      {"TrapSaw", TemplateKind::Trap, InteractableType::TRAP},
      {"Weapon_0", TemplateKind::Buff, InteractableType::BUFF},
      {"Weapon_26", TemplateKind::Buff, InteractableType::BUFF},
      {"Shield", TemplateKind::Buff, InteractableType::BUFF},
      {"Key", TemplateKind::Key, InteractableType::KEYS},
      {"Treasure", TemplateKind::Treasure, InteractableType::TREASURE},
      {"BonusChest", TemplateKind::BonusChest, InteractableType::TREASURE},
      {"Princess", TemplateKind::Princess, InteractableType::PRINCESS},
      {"PrincessSlap", TemplateKind::PrincessSlap, InteractableType::PRINCESS},
      {"Boss", TemplateKind::Boss, InteractableType::BOSS},
      {"Weapon_27", TemplateKind::Unknown, std::nullopt},
      {"Weapon_07", TemplateKind::Unknown, std::nullopt},
      {"Weapon_", TemplateKind::Unknown, std::nullopt},
      {"enemy_sword", TemplateKind::Unknown, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KindOfTemplate(c.name), c.kind);
    // Looked up from the expected kind and not from the name, so an error in the first lookup does
    // not cause a second failure here.
    EXPECT_EQ(TypeOfTemplate(c.kind), c.type);
  }
  EXPECT_EQ(WeaponModelIndex("Weapon_12"), 12);
  // -1 marks a template that has no weapon number, even though Shield is a buff like the weapons.
  EXPECT_EQ(WeaponModelIndex("Shield"), -1);
  const auto& names = LevelTemplateNames();
  // 27 covers Weapon_0 to Weapon_26, 2 the traps, and 7 the single templates from Shield to Boss
  // in the table above; the 9 are enemies. Adding a template means changing this sum.
  EXPECT_EQ(names.size(), 9u + 2u + 27u + 7u);
  for (const std::string& name : names)
    EXPECT_NE(KindOfTemplate(name), TemplateKind::Unknown) << name;
}

TEST(LevelData, EnumerationNamesBothWays) {
  EXPECT_EQ(ToString(MathOperator::DIV), "DIV");
  EXPECT_EQ(ToString(InteractableType::KEYS), "KEYS");
  EXPECT_EQ(ToString(GameplayType::SLAPGIRL), "SLAPGIRL");
  EXPECT_EQ(ToString(TowerType::VERTICAL), "VERTICAL");
  EXPECT_EQ(ToString(UnlockType::VIDEO), "VIDEO");
  // A value outside the enumeration prints as its number, so a message can still show it.
  EXPECT_EQ(ToString(static_cast<MathOperator>(7)), "7");
  EXPECT_EQ(FromName<GameplayType>("BONUS"), GameplayType::BONUS);
  EXPECT_EQ(FromName<InteractableType>("TREASURE"), InteractableType::TREASURE);
  // Lower case is not accepted and gives an empty result, not a nearest match.
  EXPECT_EQ(FromName<MathOperator>("add"), std::nullopt);
  // The address of the entry minus the start of the table is its index, which must equal the
  // enumerator's value. The loop needs a reference for this; a copy would have an address outside
  // the table.
  for (const auto& entry : kInteractableTypeNames)
    EXPECT_EQ(static_cast<int>(entry.value), &entry - kInteractableTypeNames.data());
}
