#pragma once

// How a catalogue item can be obtained; an item may carry several.
enum class TypeUnlockSkin : int { NONE = 0, SPIN = 2, COIN = 4, VIDEO = 8 };

constexpr TypeUnlockSkin operator|(TypeUnlockSkin a, TypeUnlockSkin b) {
  return static_cast<TypeUnlockSkin>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TypeUnlockSkin set, TypeUnlockSkin flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}
