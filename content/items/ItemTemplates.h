#pragma once

// The object templates of everything but enemies and the boss that a level puts on a floor:
// "TrapBear", "TrapSaw", "Weapon_0" … "Weapon_26", "Shield", "Key", "Treasure", "BonusChest",
// "Princess", "PrincessSlap", and the chest-opening effect they spawn.
void RegisterItemTemplates();

namespace item_templates {
inline constexpr char kFxOpenChest[] = "Items/FxOpenChest";
}  // namespace item_templates
