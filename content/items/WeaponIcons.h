#pragma once

#include <string>

// The weapon pictures of the weapon offer: one procedural sprite per weapon id (0–3 axes, 4–8
// knives, 9–14 hammers, 15–26 swords), each variant of a kind in its own colours.
void RegisterWeaponIcons();
std::string WeaponIconName(int weaponId);
