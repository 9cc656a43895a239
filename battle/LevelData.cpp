/*
 * Turns level JSON into a LevelData and back. Load and Parse both end in Read, which descends
 * through ReadTower to ReadSpawner; the first malformed value throws, so a caller never gets a
 * half-read level. Members the format does not know do not fail the load but are gathered in one
 * list handed down through the readers. ToJson writes the same layout from the structs.
 */
#include "battle/LevelData.h"

#include <algorithm>
#include <initializer_list>

#include "battle/LevelDataTemplates.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"

namespace {

using engine::DataReader;

constexpr int kSpawnSlots = 5;

// The match is exact, so lockpos is noted where lockPos is expected. A new field has to be added
// to its caller's list too, or it is reported even though it is read.
void NoteUnknownMembers(const DataReader& object, std::initializer_list<std::string_view> known,
                        std::vector<std::string>& unknown) {
  for (const auto& [key, value] : object.Members())
    if (std::find(known.begin(), known.end(), key) == known.end()) unknown.push_back(value.path());
}

// Serves both floor interactables and bossPrefab, so Boss on a floor gets through here; LevelCheck
// reports it.
std::string ReadTemplate(const DataReader& value) {
  std::string name = value.AsString();
  if (KindOfTemplate(name) == TemplateKind::Unknown)
    value.Fail("unknown template \"" + name +
               "\" (an enemy Enemy_Empty … Rainbow_Orange, TrapBear, TrapSaw, Weapon_0 … "
               "Weapon_26, Shield, Key, Treasure, BonusChest, Princess, PrincessSlap or Boss)");
  return name;
}

// The sign of the power and the match between template and type are not tested here: a power of -3
// loads, and LevelCheck::Rules reports it.
InteractableSpawner ReadSpawner(const DataReader& s, std::vector<std::string>& unknown) {
  NoteUnknownMembers(s, {"prefab", "position", "power", "operator", "type"}, unknown);
  InteractableSpawner spawner;
  spawner.InteractablePrefabs = ReadTemplate(s.Field("prefab"));
  spawner.Position = s.IntInRange("position", 0, kSpawnSlots - 1);
  spawner.Power = s.Int("power");
  spawner.ArithmeticOperator = s.Enum("operator", kMathOperatorNames);
  spawner.Type = s.Enum("type", kInteractableTypeNames);
  return spawner;
}

D_Tower ReadTower(const DataReader& t, std::vector<std::string>& unknown) {
  NoteUnknownMembers(t, {"lockPos", "floors"}, unknown);
  D_Tower tower;
  std::vector<DataReader> floors = t.Array("floors");
  if (floors.size() > static_cast<size_t>(LevelData::kMaxFloors))
    t.Field("floors").Fail("a tower has at most " + std::to_string(LevelData::kMaxFloors) +
                           " floors, this one has " + std::to_string(floors.size()));
  // The tower build indexes its floors from the first: an empty list leaves nothing to build.
  if (floors.empty()) t.Field("floors").Fail("a tower needs at least one floor");
  // Keys count up from 0 in file order, so walking the map gives the floors back in the order they
  // were written.
  int key = 0;
  for (const DataReader& f : floors) {
    std::vector<DataReader> spawners = f.Elements();
    if (spawners.size() > static_cast<size_t>(kSpawnSlots))
      f.Fail("a floor has " + std::to_string(kSpawnSlots) + " slots, so at most " +
             std::to_string(kSpawnSlots) + " interactables; this one has " +
             std::to_string(spawners.size()));
    // A floor is entered by meeting its first interactable, so an empty one cannot be played.
    if (spawners.empty()) f.Fail("a floor needs at least one interactable");
    std::vector<InteractableSpawner>& list = tower.dictionary[key++];
    for (const DataReader& s : spawners) list.push_back(ReadSpawner(s, unknown));
  }
  // Read after the floors because its range depends on their number: three floors allow -1 to 2.
  // Without the field LockPos keeps its default of -1.
  if (auto lock = t.Find("lockPos")) {
    int floorCount = static_cast<int>(floors.size());
    tower.LockPos = lock->AsInt();
    if (tower.LockPos < -1 || tower.LockPos >= floorCount)
      lock->Fail("expected -1 (no locked floor) or a floor index from 0 to " +
                 std::to_string(floorCount - 1) + ", got " + std::to_string(tower.LockPos));
  }
  return tower;
}

LevelData Read(const DataReader& root) {
  LevelData level;
  level.file = root.file();
  if (!root.IsObject()) root.Fail("expected an object with the level's fields");
  NoteUnknownMembers(root,
                     {"gameplayType", "towerType", "unlockType", "defaultPlayerPower", "bossPrefab",
                      "bossPower", "orthoSizeNormal", "orthoSizeBoss", "towers"},
                     level.unknownFields);
  D_LevelManager& d = level.levelManagerData;
  d.gameplayType = root.Enum("gameplayType", kGameplayTypeNames);
  d.towerType = root.Enum("towerType", kTowerTypeNames);
  // The fallbacks given from here on repeat the initial values in D_LevelManager (NORMAL, 0, 16,
  // 25) and should change with them.
  d.UnlockType = root.Enum("unlockType", kUnlockTypeNames, UnlockType::NORMAL);
  d.defaultPlayerPower = root.Int("defaultPlayerPower");
  if (auto boss = root.Find("bossPrefab")) d.bossPrefab = ReadTemplate(*boss);
  d.bossPower = root.Int("bossPower", 0);
  d.orthoSizeNormal = root.Float("orthoSizeNormal", 16);
  d.orthoSizeBoss = root.Float("orthoSizeBoss", 25);
  std::vector<DataReader> towers = root.Array("towers");
  if (towers.empty()) root.Field("towers").Fail("a level needs at least one enemy tower");
  if (towers.size() > static_cast<size_t>(LevelData::kMaxTowers))
    root.Field("towers").Fail("a level has at most " + std::to_string(LevelData::kMaxTowers) +
                              " enemy towers, this one has " + std::to_string(towers.size()));
  // Adds one D_Tower per reader, so both back() calls below mean the same tower, and the empty
  // check above makes them valid. ReadTower lets a top tower of two floors have lockPos 1; the
  // test after the loop refuses it for a VERTICAL level.
  for (const DataReader& t : towers)
    level.listTowerData.push_back(ReadTower(t, level.unknownFields));
  // The top tower of a vertical level gets a single floor, so only that one can be locked.
  if (d.towerType == TowerType::VERTICAL && level.listTowerData.back().LockPos > 0)
    towers.back().Field("lockPos").Fail(
        "the top tower of a VERTICAL level has a single floor: expected -1 or 0, got " +
        std::to_string(level.listTowerData.back().LockPos));
  return level;
}

}  // namespace

// The parsed document is a temporary that dies with this statement, so Read has to copy out
// whatever the level keeps.
LevelData LevelData::Load(const std::filesystem::path& path) {
  return Read(engine::DataAsset::Load(path).root());
}

LevelData LevelData::Parse(std::string_view text, std::string file) {
  return Read(engine::DataAsset::Parse(text, std::move(file)).root());
}

// Catches DataError alone; other exceptions, such as running out of memory, still reach the
// caller.
std::optional<LevelData> LevelData::TryLoad(const std::filesystem::path& path) {
  try {
    return Load(path);
  } catch (const engine::DataError& e) {
    engine::Debug::LogError(e.what());
  }
  return std::nullopt;
}

// The map's keys are not written, so floors with keys 2 and 5 come back as 0 and 1. The file name,
// unknownFields and the additionalBuff values are left out too. ordered_json keeps the fields in
// the order they are set here.
std::string LevelData::ToJson() const {
  using Json = nlohmann::ordered_json;
  const D_LevelManager& d = levelManagerData;
  Json root;
  root["gameplayType"] = ToString(d.gameplayType);
  root["towerType"] = ToString(d.towerType);
  root["unlockType"] = ToString(d.UnlockType);
  root["defaultPlayerPower"] = d.defaultPlayerPower;
  root["bossPrefab"] = d.bossPrefab.empty() ? Json(nullptr) : Json(d.bossPrefab);
  root["bossPower"] = d.bossPower;
  root["orthoSizeNormal"] = d.orthoSizeNormal;
  root["orthoSizeBoss"] = d.orthoSizeBoss;
  // array() makes a level without towers write [] instead of null, the value a default Json starts
  // with.
  Json towers = Json::array();
  for (const D_Tower& tower : listTowerData) {
    Json floors = Json::array();
    for (const auto& [key, spawners] : tower.dictionary) {
      Json floor = Json::array();
      for (const InteractableSpawner& s : spawners)
        floor.push_back({{"prefab", s.InteractablePrefabs},
                         {"position", s.Position},
                         {"power", s.Power},
                         {"operator", ToString(s.ArithmeticOperator)},
                         {"type", ToString(s.Type)}});
      floors.push_back(std::move(floor));
    }
    towers.push_back({{"lockPos", tower.LockPos}, {"floors", std::move(floors)}});
  }
  root["towers"] = std::move(towers);
  return root.dump(2);
}
