#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How deep outside JSON (driver lines, level files, stored records, caches, remote values,
// answers from servers) may nest. The JSON library recurses when it prints, compares or copies
// a value, so a deeper text could run the stack out; no file of ours comes near this.
inline constexpr int kMaxJsonDepth = 64;

// Whether the arrays and objects in `text` nest at most `maxDepth` deep. A linear scan that
// skips strings; it does not check the rest of the syntax (the parser does that).
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// The message for a text that nests too deep, for the callers' own error reports.
std::string JsonTooDeepMessage(int maxDepth = kMaxJsonDepth);

}  // namespace engine
