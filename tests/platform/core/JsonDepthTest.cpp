#include <string>

#include <gtest/gtest.h>

#include "platform/core/JsonDepth.h"

using engine::JsonDepthWithin;

TEST(JsonDepth, CountsArraysAndObjectsButNotBracketsInStrings) {
  auto nest = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  struct Case {
    std::string text;
    bool within;
  } cases[] = {
      {nest(64), true},
      {nest(65), false},
      {std::string(400000, '['), false},  // unclosed: refused before any parser recursion
      {R"({"a":{"b":[1,{"c":[]}]}})", true},
      {"\"" + std::string(1000, '[') + "\"", true},                  // text, not nesting
      {R"(["\"[[[[", "\\"])" + nest(63).substr(1), true},            // escapes end no string early
      {"[" + std::string(R"("\\")") + "," + nest(64) + "]", false},  // a string ending in \\ ends
  };
  for (const Case& c : cases) EXPECT_EQ(JsonDepthWithin(c.text), c.within) << c.text.substr(0, 80);
}
