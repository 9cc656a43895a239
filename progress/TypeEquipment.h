#pragma once

#include <string>

// The kind of a wearable item. `Weapon` is the hats.
enum class TypeEquipment { Armor = 0, Weapon = 1, Skin = 2, Pet = 3 };

// The enumeration name, as stored keys spell it; a value outside it reads as its number.
std::string ToString(TypeEquipment type);
