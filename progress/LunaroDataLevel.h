#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/IDataLevel.h"
#include "progress/LevelConstraint.h"
#include "progress/LevelTypeInfo.h"

// The level-progress record: the display level, which only grows, and per level type the
// level index, which counts through the authored scenes and starts again after the last.
class LunaroDataLevel : public IDataLevel {
 public:
  // The highest level number a record holds; a stored one beyond it is brought back on read,
  // so counting on never overflows.
  static constexpr int kMaxLevel = 1'000'000'000;

  LunaroDataLevel();

  ::LevelType LevelType() const override { return levelType; }
  int DisplayLevel() const override { return displayLevel; }
  int GetCurrentLevel() const override;

  bool IsKeyCollected() const { return isKeyCollected; }
  void SetIsKeyCollected(bool value);

  // Logs an error and installs a constraint without start indexes when none was set.
  ::LevelConstraint& LevelConstraint() override;
  void SetLevelConstraint(const ::LevelConstraint& constraint) override;

  void SetLevel(::LevelType type, bool increment) override;
  void SetLevel(::LevelType type, int level) override;
  void SetLevel(int buildIndex) override;
  int GetBuildIndex() override;
  void IncreaseLevel() override;
  // Hands the record to the player data store, which stores it at once.
  void Save() override;

  // One entry per level type; missing ones are added on every read.
  std::map<::LevelType, LevelTypeInfo>& LevelTypesIndex() const;

  // "level: 3, levelType: Normal".
  std::string ToString() const;

  // The stored form: compact JSON with members in a fixed order.
  std::string ToJson() const;
  // Reads members "levelType", "displayLevel", "isKeyCollected" and "levelTypesIndex"; a missing
  // or ill-typed member keeps the fresh-record value and adds a line to `problems`; a level
  // number out of range is brought into it and adds a line too. Null when the text is not a
  // JSON object (or nests too deep).
  static std::unique_ptr<LunaroDataLevel> FromJson(const std::string& text,
                                                   std::vector<std::string>* problems = nullptr);

 private:
  LevelTypeInfo& Entry(::LevelType type) const;

  ::LevelType levelType = ::LevelType::Normal;
  int displayLevel = 1;
  bool isKeyCollected = false;
  mutable std::map<::LevelType, LevelTypeInfo> levelTypesIndex;
  std::optional<::LevelConstraint> levelConstraint;
};
