#pragma once

// The kind of weapon in the hero's hand (or shown by a weapon pick-up); it picks the hero's
// fight animations and hit sounds.
enum class WeaponType { BAREHAND = 0, AXE = 1, KNIFE = 2, HAMMER = 3, SWORD = 4 };

// The weapon list is shared by the hero and the pick-ups: 0–3 axes, 4–8 knives, 9–14
// hammers, 15–26 swords; any other index (none held: -1) is bare hands.
constexpr WeaponType WeaponTypeOfIndex(int index) {
  if (index >= 0 && index <= 3) return WeaponType::AXE;
  if (index >= 4 && index <= 8) return WeaponType::KNIFE;
  if (index >= 9 && index <= 14) return WeaponType::HAMMER;
  if (index >= 15 && index <= 26) return WeaponType::SWORD;
  return WeaponType::BAREHAND;
}

inline constexpr int kWeaponCount = 27;
