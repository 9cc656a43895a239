#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"

// What an object template named in a level file is, by the behaviour it carries.
enum class TemplateKind {
  Unknown,
  Enemy,  // Enemy_Empty … Rainbow_Orange
  Trap,   // TrapBear, TrapSaw
  Buff,   // Weapon_0 … Weapon_26, Shield
  Key,
  Treasure,
  BonusChest,
  Princess,
  PrincessSlap,
  Boss,
};

// Every template name a level may use, enemies first.
const std::vector<std::string>& LevelTemplateNames();
TemplateKind KindOfTemplate(std::string_view name);
// The interactable type a template's behaviour stands for (a bonus chest is a TREASURE, the
// slap girls are a PRINCESS); none for Unknown.
std::optional<InteractableType> TypeOfTemplate(TemplateKind kind);
// The weapon model a "Weapon_N" template shows (0–26), or -1.
int WeaponModelIndex(std::string_view name);
std::string ToString(TemplateKind kind);
