/*
 * Maps the template names a level file may use to their kinds, and the kinds to interactable
 * types. A name goes through KindOfTemplate, which relies on WeaponModelIndex to recognise
 * weapons, and the kind can then be passed to TypeOfTemplate. Enemy names come from one shared
 * table, but any other new template has to be added both to LevelTemplateNames and to
 * KindOfTemplate, or it is listed and still comes back Unknown.
 */
#include "battle/LevelDataTemplates.h"

#include <charconv>

namespace {

constexpr std::string_view kEnemyNames[] = {
    "Enemy_Empty",  "Enemy_Sword",   "Enemy_Hammer",   "Enemy_Knife",    "FourHands",
    "Rainbow_Blue", "Rainbow_Green", "Rainbow_Purple", "Rainbow_Orange",
};
constexpr int kWeaponModels = 27;
constexpr std::string_view kWeaponPrefix = "Weapon_";

}  // namespace

const std::vector<std::string>& LevelTemplateNames() {
  // Built once, on the first call, and then shared by reference: 9 enemies, 2 traps, 27 weapons
  // and 7 others make 45 names.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out(std::begin(kEnemyNames), std::end(kEnemyNames));
    out.insert(out.end(), {"TrapBear", "TrapSaw"});
    for (int i = 0; i < kWeaponModels; ++i)
      out.push_back(std::string(kWeaponPrefix) + std::to_string(i));
    out.insert(out.end(),
               {"Shield", "Key", "Treasure", "BonusChest", "Princess", "PrincessSlap", "Boss"});
    return out;
  }();
  return names;
}

int WeaponModelIndex(std::string_view name) {
  if (!name.starts_with(kWeaponPrefix)) return -1;
  std::string_view digits = name.substr(kWeaponPrefix.size());
  // "Weapon_07" or "Weapon_+7" would parse; only the canonical spelling names a template.
  if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return -1;
  int index = -1;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Parsing stops at the first character that is not a digit, so "Weapon_1a" reads 1 but is
  // refused because the end was not reached.
  if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
  // "Weapon_-1" parses without an error and "Weapon_27" is one past the last model, so both bounds
  // are needed.
  return index >= 0 && index < kWeaponModels ? index : -1;
}

TemplateKind KindOfTemplate(std::string_view name) {
  for (std::string_view enemy : kEnemyNames)
    if (name == enemy) return TemplateKind::Enemy;
  if (name == "TrapBear" || name == "TrapSaw") return TemplateKind::Trap;
  // "Weapon_26" is a Buff, while "Weapon_27" matches nothing here or below and ends as Unknown.
  if (name == "Shield" || WeaponModelIndex(name) >= 0) return TemplateKind::Buff;
  if (name == "Key") return TemplateKind::Key;
  if (name == "Treasure") return TemplateKind::Treasure;
  if (name == "BonusChest") return TemplateKind::BonusChest;
  if (name == "Princess") return TemplateKind::Princess;
  if (name == "PrincessSlap") return TemplateKind::PrincessSlap;
  if (name == "Boss") return TemplateKind::Boss;
  return TemplateKind::Unknown;
}

std::optional<InteractableType> TypeOfTemplate(TemplateKind kind) {
  switch (kind) {
    case TemplateKind::Enemy:
      return InteractableType::ENEMY;
    case TemplateKind::Trap:
      return InteractableType::TRAP;
    case TemplateKind::Buff:
      return InteractableType::BUFF;
    case TemplateKind::Key:
      return InteractableType::KEYS;
    case TemplateKind::Treasure:
    case TemplateKind::BonusChest:
      return InteractableType::TREASURE;
    case TemplateKind::Princess:
    case TemplateKind::PrincessSlap:
      return InteractableType::PRINCESS;
    case TemplateKind::Boss:
      return InteractableType::BOSS;
    case TemplateKind::Unknown:
      break;
  }
  return std::nullopt;
}

std::string ToString(TemplateKind kind) {
  switch (kind) {
    case TemplateKind::Unknown:
      return "Unknown";
    case TemplateKind::Enemy:
      return "Enemy";
    case TemplateKind::Trap:
      return "Trap";
    case TemplateKind::Buff:
      return "Buff";
    case TemplateKind::Key:
      return "Key";
    case TemplateKind::Treasure:
      return "Treasure";
    case TemplateKind::BonusChest:
      return "BonusChest";
    case TemplateKind::Princess:
      return "Princess";
    case TemplateKind::PrincessSlap:
      return "PrincessSlap";
    case TemplateKind::Boss:
      return "Boss";
  }
  // Reached only by a value outside the enumerators, which is shown as its number.
  return std::to_string(static_cast<int>(kind));
}
