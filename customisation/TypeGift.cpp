/*
 * Converts prize kinds to text and back through one table, so a name written by one direction is
 * read by the other.
 */
#include "customisation/TypeGift.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<TypeGift, const char*>, 6> kNames{{{TypeGift::GOLD, "GOLD"},
                                                                  {TypeGift::MINI_CEW, "MINI_CEW"},
                                                                  {TypeGift::X5_GOLD, "X5_GOLD"},
                                                                  {TypeGift::HAT, "HAT"},
                                                                  {TypeGift::SKIN, "SKIN"},
                                                                  {TypeGift::PET, "PET"}}};
}  // namespace

std::string ToString(TypeGift type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  // Value 3 has no entry and gives "3", which TypeGiftFromString does not read back.
  return std::to_string(static_cast<int>(type));
}

std::optional<TypeGift> TypeGiftFromString(const std::string& name) {
  // Compares the text exactly, so "gold" finds nothing.
  for (const auto& [value, n] : kNames)
    if (name == n) return value;
  return std::nullopt;
}
