/*
 * Tracks level progress as a display number plus a level index per level type, and converts it to
 * and from JSON. The methods that change progress update the fields and then call Save, which
 * passes the record to PlayerDataManager; that calls ToJson and stores the text. FromJson goes the
 * other way, repairing members one at a time and reporting what it repaired. The positions of
 * scenes come from a LevelConstraint whose contents are not stored, so it has to be set again
 * after a load, before levels are stepped or mapped to build indexes.
 */
#include "progress/LunaroDataLevel.h"

#include <algorithm>

#include <climits>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "progress/PlayerDataManager.h"
#include "util/Check.h"

using Json = nlohmann::ordered_json;

LunaroDataLevel::LunaroDataLevel() { LevelTypesIndex(); }

// Adds missing entries even through a const record, which the mutable map allows. try_emplace
// leaves an existing entry alone, so progress already made survives a refill.
std::map<::LevelType, LevelTypeInfo>& LunaroDataLevel::LevelTypesIndex() const {
  if (static_cast<int>(levelTypesIndex.size()) < kLevelTypeCount)
    for (int i = 0; i < kLevelTypeCount; ++i) {
      auto type = static_cast<::LevelType>(i);
      levelTypesIndex.try_emplace(type, LevelTypeInfo(type));
    }
  return levelTypesIndex;
}

LevelTypeInfo& LunaroDataLevel::Entry(::LevelType type) const {
  auto& index = LevelTypesIndex();
  auto it = index.find(type);
  // A type outside the enumeration gets its own fresh entry rather than a failed lookup.
  if (it == index.end()) it = index.emplace(type, LevelTypeInfo(type)).first;
  // The reference stays valid when other entries are added later, because std::map does not move
  // its nodes.
  return it->second;
}

int LunaroDataLevel::GetCurrentLevel() const { return Entry(levelType).currentLevel; }

void LunaroDataLevel::SetIsKeyCollected(bool value) {
  isKeyCollected = value;
  Save();
}

::LevelConstraint& LunaroDataLevel::LevelConstraint() {
  if (!levelConstraint) {
    engine::Debug::LogError("levelConstraint is not set, using default values!");
    // The default constraint stays installed, so later calls return it without logging again.
    levelConstraint.emplace();
  }
  return *levelConstraint;
}

// Keeps a copy and does not save, since none of the constraint's contents go into the JSON.
void LunaroDataLevel::SetLevelConstraint(const ::LevelConstraint& constraint) {
  levelConstraint = constraint;
}

void LunaroDataLevel::SetLevel(::LevelType type, bool increment) {
  // The step applies to the type passed in, not to the one that was current. Without it only the
  // current type changes and that type's index stays where it was.
  if (increment) Entry(type).IncreaseLevel(LevelConstraint());
  levelType = type;
  Save();
}

void LunaroDataLevel::SetLevel(::LevelType type, int level) {
  Entry(type).SetLevel(level, LevelConstraint());
  levelType = type;
  Save();
}

// With the Normal run starting at 4, build index 6 becomes level 6 - 4 + 1 = 3. The int result
// selects the overload that sets a level, not the bool one that steps it.
void LunaroDataLevel::SetLevel(int buildIndex) {
  auto& constraint = LevelConstraint();
  ::LevelType type = constraint.GetLevelTypeFromBuildIndex(buildIndex);
  // Returning here keeps Entry from adding an entry for a value outside the enumeration, and
  // leaves the record unchanged and unsaved.
  if (!IsLevelType(static_cast<int>(type))) {
    engine::Debug::LogError(fmt::format("Build index {0} is not a level scene", buildIndex));
    return;
  }
  // The offset from the start index is 0-based; level indexes count from 1.
  SetLevel(type, buildIndex - StartIndexOrNone(constraint, type) + 1);
}

int LunaroDataLevel::GetBuildIndex() {
  auto& constraint = LevelConstraint();
  int start = StartIndexOrNone(constraint, levelType);
  // A start of 0 counts as "no scenes", just like -1. Only the following type is tried, and the
  // switch to it stays in the record without being saved.
  if (start <= 0) {
    levelType = NextLevelType(levelType);
    start = StartIndexOrNone(constraint, levelType);
    if (start <= 0) return -1;
  }
  // The reverse of SetLevel(buildIndex): start 4 and level 3 give 4 + 3 - 1 = 6.
  return start + GetCurrentLevel() - 1;
}

void LunaroDataLevel::IncreaseLevel() {
  if (displayLevel < kMaxLevel) displayLevel += 1;
  isKeyCollected = false;
  Save();
  // The index must step before levelType moves on, or the win would count for the following type.
  Entry(levelType).IncreaseLevel(LevelConstraint());
  levelType = NextLevelType(levelType);
  Save();
}

void LunaroDataLevel::Save() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  // Without a store the change stays in memory only.
  if (QUORRA_CHECK(store, "No PlayerDataManager to store the level record in: " + ToString()))
    store->SetDataLevel(this);
}

std::string LunaroDataLevel::ToString() const {
  return fmt::format("level: {0}, ", GetCurrentLevel()) +
         fmt::format("{0}: {1}", "levelType", ::ToString(levelType));
}

std::string LunaroDataLevel::ToJson() const {
  // Entries are keyed by type name but hold the type as a number. A fresh record gives "Normal":
  // {"levelType":0,"currentLevel":1,"maxLevel":-2147483648}.
  Json index = Json::object();
  for (auto& [type, info] : LevelTypesIndex())
    index[::ToString(type)] = Json{{"levelType", static_cast<int>(info.levelType)},
                                   {"currentLevel", info.currentLevel},
                                   {"maxLevel", info.maxLevel}};
  Json out = Json::object();
  out["levelType"] = static_cast<int>(levelType);
  out["displayLevel"] = displayLevel;
  out["isKeyCollected"] = isKeyCollected;
  out["levelTypesIndex"] = std::move(index);
  // FromJson does not read these last three members: an empty object and repeats of levelType and
  // displayLevel. ordered_json writes members in insertion order, so moving these lines changes
  // the stored text.
  out["LevelConstraint"] = Json::object();
  out["LevelType"] = static_cast<int>(levelType);
  out["DisplayLevel"] = displayLevel;
  return out.dump();
}

namespace {

// Reads members into variables that already hold their fallback, so a failed read needs no
// undoing. With null `problems` the repairs still happen but go unreported.
struct Reader {
  std::vector<std::string>* problems;

  void Problem(const std::string& path, const std::string& what) {
    if (problems) problems->push_back(fmt::format("\"DataLevel\": {0}: {1}", path, what));
  }
  // Leaves `out` alone when the member is missing or not a 32-bit integer.
  void Int(const Json& object, const char* name, const std::string& path, int& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    // A number past INT64_MAX is held unsigned: reading it signed would wrap.
    bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= INT_MAX
                : it->is_number_integer()
                    ? it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX
                    : false;
    // Both 3000000000 and 2.5 end up here: the first exceeds INT_MAX, the second is held as a
    // floating-point number.
    if (!fits) {
      Problem(path + name, "expected a 32-bit integer, keeping " + std::to_string(out));
      return;
    }
    out = static_cast<int>(it->get<int64_t>());
  }
  // Like Int, and a value outside [low, high] is brought to the nearest end of it.
  void IntIn(const Json& object, const char* name, const std::string& path, int low, int high,
             int& out) {
    // Returning before the clamp matters for a missing maxLevel: its fallback INT_MIN would
    // otherwise be raised to `low` and reported.
    if (!object.contains(name)) return;
    int value = out;
    Int(object, name, path, value);
    int repaired = std::clamp(value, low, high);
    if (repaired != value)
      Problem(path + name,
              fmt::format("{0} is out of range [{1}, {2}], using {3}", value, low, high, repaired));
    out = repaired;
  }
  void Type(const Json& object, const char* name, const std::string& path, ::LevelType& out) {
    // Starting from the current type lets a missing or ill-typed member pass the check below as
    // that type, without a further problem line.
    int value = static_cast<int>(out);
    Int(object, name, path, value);
    if (IsLevelType(value))
      out = static_cast<::LevelType>(value);
    else
      Problem(path + name, "not a level type, keeping " + ToString(out));
  }
};

}  // namespace

std::unique_ptr<LunaroDataLevel> LunaroDataLevel::FromJson(const std::string& text,
                                                           std::vector<std::string>* problems) {
  Reader read{problems};
  // The nesting is checked on the raw text, so text that is too deep never reaches the parser.
  if (!engine::JsonDepthWithin(text)) {
    read.Problem("text", engine::JsonTooDeepMessage());
    return nullptr;
  }
  // With exceptions off, bad syntax comes back as a discarded value instead of a throw.
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    read.Problem("text", "not valid JSON");
    return nullptr;
  }
  if (!json.is_object()) {
    read.Problem("text", "not a JSON object");
    return nullptr;
  }
  auto record = std::make_unique<LunaroDataLevel>();
  read.Type(json, "levelType", "", record->levelType);
  read.IntIn(json, "displayLevel", "", 1, kMaxLevel, record->displayLevel);
  if (auto it = json.find("isKeyCollected"); it != json.end()) {
    if (it->is_boolean())
      record->isKeyCollected = it->get<bool>();
    else
      read.Problem("isKeyCollected", "expected true or false, keeping false");
  }
  if (auto it = json.find("levelTypesIndex"); it != json.end()) {
    if (!it->is_object()) {
      read.Problem("levelTypesIndex", "expected an object");
    } else {
      // Walks the known types rather than the stored members, so entries under other names are
      // ignored and vanish at the next save.
      for (int i = 0; i < kLevelTypeCount; ++i) {
        auto type = static_cast<::LevelType>(i);
        auto entry = it->find(::ToString(type));
        if (entry == it->end()) continue;
        std::string path = "levelTypesIndex." + ::ToString(type) + ".";
        if (!entry->is_object()) {
          // Cuts the trailing dot, so the path reads "levelTypesIndex.Normal".
          read.Problem(path.substr(0, path.size() - 1), "expected an object");
          continue;
        }
        // The constructor already made this entry, so members missing from the text keep their
        // fresh values.
        LevelTypeInfo& info = record->levelTypesIndex[type];
        read.Type(*entry, "levelType", path, info.levelType);
        read.IntIn(*entry, "currentLevel", path, 1, kMaxLevel, info.currentLevel);
        // INT_MIN is the fresh record's "none reached yet".
        if (auto m = entry->find("maxLevel"); m != entry->end() && *m == INT_MIN)
          info.maxLevel = INT_MIN;
        else
          read.IntIn(*entry, "maxLevel", path, 1, kMaxLevel, info.maxLevel);
      }
    }
  }
  return record;
}
