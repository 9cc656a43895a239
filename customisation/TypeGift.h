#pragma once

#include <optional>
#include <string>

// The kind of a lucky-wheel prize. Only GOLD, HAT, SKIN and PET pay on the wheel.
enum class TypeGift { GOLD = 0, MINI_CEW = 1, X5_GOLD = 2, HAT = 4, SKIN = 5, PET = 6 };

// The enumeration name; a value outside it reads as its number.
std::string ToString(TypeGift type);
std::optional<TypeGift> TypeGiftFromString(const std::string& name);
