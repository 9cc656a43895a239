/*
 * Scans JSON text once, counting open brackets outside strings, and stops at the first one past
 * the limit.
 */
#include "platform/core/JsonDepth.h"

namespace engine {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
      continue;
    }
    switch (ch) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        // With maxDepth 2, "[[1]]" passes and "[[[" fails at its third bracket.
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}':
        // A stray closer must not take the count below zero, or later nesting could exceed the
        // limit uncounted.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

std::string JsonTooDeepMessage(int maxDepth) {
  return "nested deeper than " + std::to_string(maxDepth) + " levels";
}

}  // namespace engine
