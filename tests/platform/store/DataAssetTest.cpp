#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/DataAsset.h"
#include "tests/platform/store/TempDir.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

enum class MathOperator { ADD, SUB, MUL, DIV };
constexpr EnumName<MathOperator> kOperators[] = {{"ADD", MathOperator::ADD},
                                                 {"SUB", MathOperator::SUB},
                                                 {"MUL", MathOperator::MUL},
                                                 {"DIV", MathOperator::DIV}};

constexpr const char* kFile = "data/levels/004.json";

constexpr const char* kLevel = R"({
  "gameplayType": "ENEMIES",
  "defaultPlayerPower": 10,
  "bossPrefab": null,
  "orthoSizeNormal": 16,
  "towers": [
    { "floors": [ [ { "prefab": "Enemy_Sword", "position": 3, "power": 5, "operator": "ADD" } ] ] },
    { "lockPos": 1,
      "floors": [
        [ { "prefab": "Key", "position": 0, "power": 0, "operator": "ADD" } ],
        [ { "prefab": "TrapSaw", "position": 2, "power": 2, "operator": "DIV" },
          { "prefab": "Enemy_Empty", "position": 3, "power": 4, "operator": "MUL" },
          { "prefab": "Enemy_Empty", "position": 4, "power": POWER, "operator": "OP" } ] ] }
  ]
})";

std::string Level(const std::string& power, const std::string& op = "ADD") {
  std::string text = kLevel;
  text.replace(text.find("POWER"), 5, power);
  text.replace(text.find("\"OP\""), 4, "\"" + op + "\"");
  return text;
}

// Reads the whole level the way a loader would, so an error surfaces wherever it sits.
int SumPowers(const DataAsset& asset) {
  DataReader root = asset.root();
  int sum = root.Int("defaultPlayerPower");
  for (const DataReader& tower : root.Array("towers")) {
    tower.Int("lockPos", -1);
    for (const DataReader& floor : tower.Array("floors"))
      for (const DataReader& item : floor.Elements()) {
        item.String("prefab");
        item.IntInRange("position", 0, 4);
        item.Enum("operator", kOperators);
        sum += item.Int("power");
      }
  }
  return sum;
}

DataError ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DataError& e) {
    return e;
  }
  ADD_FAILURE() << "no DataError";
  return DataError("", "", "");
}

}  // namespace

TEST(DataAsset, ReadsTypedFieldsDefaultsEnumsAndNesting) {
  DataAsset asset = DataAsset::Parse(Level("7"), kFile);
  EXPECT_EQ(SumPowers(asset), 10 + 5 + 0 + 2 + 4 + 7);
  DataReader root = asset.root();
  EXPECT_EQ(root.String("bossPrefab", "none"), "none");  // null counts as left out
  EXPECT_FALSE(root.Has("bossPrefab"));
  EXPECT_EQ(root.Int("bossPower", 0), 0);
  EXPECT_EQ(root.Float("orthoSizeNormal", 1.0f), 16.0f);  // an integer is a number too
  EXPECT_EQ(root.Float("orthoSizeBoss", 25.0f), 25.0f);
  DataReader last = root.Array("towers")[1].Array("floors")[1].At(2);
  EXPECT_EQ(last.path(), "towers[1].floors[1][2]");
  EXPECT_EQ(last.Enum("operator", kOperators), MathOperator::ADD);
  EXPECT_EQ(root.Array("towers")[0].Enum("unlock", kOperators, MathOperator::SUB),
            MathOperator::SUB);
  std::vector<std::string> order;
  for (const auto& [key, value] : root.Members()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"gameplayType", "defaultPlayerPower", "bossPrefab",
                                             "orthoSizeNormal", "towers"}));
}

TEST(DataAsset, ErrorsNameTheFileAndTheFieldPath) {
  struct Case {
    std::string power;
    std::string op;
    std::string field;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"\"5\"", "ADD", "towers[1].floors[1][2].power", "expected an integer, got \"5\""},
      {"4.5", "ADD", "towers[1].floors[1][2].power", "expected an integer, got 4.5"},
      {"null", "ADD", "towers[1].floors[1][2].power", "expected an integer, got null"},
      {"3000000000", "ADD", "towers[1].floors[1][2].power",
       "expected an integer from -2147483648 to 2147483647, got 3000000000"},
      {"1", "ADDD", "towers[1].floors[1][2].operator",
       "unknown name \"ADDD\", expected one of ADD, SUB, MUL, DIV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power + " " + c.op);
    DataAsset asset = DataAsset::Parse(Level(c.power, c.op), kFile);
    DataError e = ErrorOf([&] { SumPowers(asset); });
    EXPECT_EQ(e.file(), kFile);
    EXPECT_EQ(e.field(), c.field);
    EXPECT_EQ(e.message(), c.message);
    EXPECT_EQ(std::string(e.what()), std::string(kFile) + ": " + c.field + ": " + c.message);
  }
  DataAsset asset = DataAsset::Parse(R"({"towers": {"floors": []}, "items": [1]})", kFile);
  DataReader root = asset.root();
  EXPECT_EQ(ErrorOf([&] { root.Int("defaultPlayerPower"); }).what(),
            std::string(kFile) + ": defaultPlayerPower: required but missing");
  EXPECT_EQ(ErrorOf([&] { root.Array("towers"); }).message(), "expected an array, got an object");
  EXPECT_EQ(ErrorOf([&] { root.Array("items")[0].Int("power"); }).field(), "items[0]");
  EXPECT_EQ(ErrorOf([&] { root.Field("items").At(3); }).field(), "items[3]");
  EXPECT_EQ(ErrorOf([&] { root.Object("towers").IntInRange("position", 0, 4); }).field(),
            "towers.position");
}

TEST(DataAsset, MalformedJsonNamesTheFileLineAndColumn) {
  DataError e = ErrorOf([] { DataAsset::Parse("{\n  \"a\": 1,\n  \"b\": tru\n}", kFile); });
  EXPECT_EQ(e.file(), kFile);
  EXPECT_EQ(e.line(), 3);
  EXPECT_EQ(e.column(), 11);  // the character that broke "tru"
  EXPECT_THAT(e.what(), HasSubstr(std::string(kFile) + ": line 3, column "));
  EXPECT_THAT(e.message(), HasSubstr("invalid literal"));
  EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("json.exception")));

  EXPECT_EQ(ErrorOf([] { DataAsset::Parse("", kFile); }).line(), 1);
  EXPECT_THAT(ErrorOf([] { DataAsset::Parse("{\"a\": \"\xff\"}", kFile); }).what(),
              HasSubstr(kFile));
}

TEST(DataAsset, LoadsFilesAndNamesAnUnreadableOne) {
  TempDir dir;
  std::string path = dir.File("005.json");
  WriteBytes(path, R"({"displayLevel": 5})");
  EXPECT_EQ(DataAsset::Load(path).root().Int("displayLevel"), 5);
  DataError missing = ErrorOf([&] { DataAsset::Load(dir.File("nope.json")); });
  EXPECT_EQ(missing.file(), dir.File("nope.json"));
  EXPECT_THAT(missing.what(), HasSubstr("No such file"));
  EXPECT_EQ(ErrorOf([&] { DataAsset::Load(dir.path()); }).file(), dir.path().string());
}
