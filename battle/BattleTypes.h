#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The battle's shared vocabulary. Level files write these by name, so each enumeration comes
// with its table of names (in value order).

// The operation an interactable applies to the hero's power.
enum class MathOperator { ADD = 0, SUB = 1, MUL = 2, DIV = 3 };

enum class InteractableType {
  ENEMY = 0,
  PRINCESS = 1,
  TRAP = 2,
  BUFF = 3,
  BOSS = 4,
  TREASURE = 5,
  KEYS = 6
};

// The kind of level; it decides the goal.
enum class GameplayType {
  ENEMIES = 0,
  TREASURE = 1,
  PRINCESS = 2,
  BOSS = 3,
  BONUS = 4,
  SLAPGIRL = 5
};

// HORIZONTAL: enemy towers in a row right of the player's tower. VERTICAL: enemy towers stacked
// upwards, each one's floors side by side.
enum class TowerType { HORIZONTAL = 0, VERTICAL = 1 };

// VIDEO: a bonus level offered behind a rewarded video.
enum class UnlockType { NORMAL = 0, VIDEO = 1 };

// One name of an enumeration as data writes it. Same shape as engine::EnumName, so the tables
// below serve the data readers directly.
template <class E>
struct BattleEnumName {
  std::string_view name;
  E value;
};

inline constexpr std::array<BattleEnumName<MathOperator>, 4> kMathOperatorNames{{
    {"ADD", MathOperator::ADD},
    {"SUB", MathOperator::SUB},
    {"MUL", MathOperator::MUL},
    {"DIV", MathOperator::DIV},
}};

inline constexpr std::array<BattleEnumName<InteractableType>, 7> kInteractableTypeNames{{
    {"ENEMY", InteractableType::ENEMY},
    {"PRINCESS", InteractableType::PRINCESS},
    {"TRAP", InteractableType::TRAP},
    {"BUFF", InteractableType::BUFF},
    {"BOSS", InteractableType::BOSS},
    {"TREASURE", InteractableType::TREASURE},
    {"KEYS", InteractableType::KEYS},
}};

inline constexpr std::array<BattleEnumName<GameplayType>, 6> kGameplayTypeNames{{
    {"ENEMIES", GameplayType::ENEMIES},
    {"TREASURE", GameplayType::TREASURE},
    {"PRINCESS", GameplayType::PRINCESS},
    {"BOSS", GameplayType::BOSS},
    {"BONUS", GameplayType::BONUS},
    {"SLAPGIRL", GameplayType::SLAPGIRL},
}};

inline constexpr std::array<BattleEnumName<TowerType>, 2> kTowerTypeNames{{
    {"HORIZONTAL", TowerType::HORIZONTAL},
    {"VERTICAL", TowerType::VERTICAL},
}};

inline constexpr std::array<BattleEnumName<UnlockType>, 2> kUnlockTypeNames{{
    {"NORMAL", UnlockType::NORMAL},
    {"VIDEO", UnlockType::VIDEO},
}};

constexpr const auto& BattleEnumNames(MathOperator) { return kMathOperatorNames; }
constexpr const auto& BattleEnumNames(InteractableType) { return kInteractableTypeNames; }
constexpr const auto& BattleEnumNames(GameplayType) { return kGameplayTypeNames; }
constexpr const auto& BattleEnumNames(TowerType) { return kTowerTypeNames; }
constexpr const auto& BattleEnumNames(UnlockType) { return kUnlockTypeNames; }

template <class E>
concept BattleEnum = requires(E e) {
  BattleEnumNames(e);
};

// "ADD"; a value outside the enumeration reads as its number.
template <BattleEnum E>
std::string ToString(E value) {
  for (const auto& entry : BattleEnumNames(value))
    if (entry.value == value) return std::string(entry.name);
  return std::to_string(static_cast<int>(value));
}

// The value written as `name`, or none for a name the enumeration does not have.
template <BattleEnum E>
std::optional<E> FromName(std::string_view name) {
  for (const auto& entry : BattleEnumNames(E{}))
    if (entry.name == name) return entry.value;
  return std::nullopt;
}
