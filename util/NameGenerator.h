#pragma once

#include <array>
#include <string_view>

// Short player-style display names for computer-run characters.
class NameGenerator {
 public:
  static const std::array<std::string_view, 154> Names;
  static std::string_view GetName();
};
