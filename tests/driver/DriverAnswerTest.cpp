#include <string>

#include <gtest/gtest.h>

#include "DriverAnswer.h"

using Json = DriverAnswer::Json;

// The lazy reading gives each member as a full parse of the answer has it.
TEST(DriverAnswer, MembersReadAsAFullParseHasThem) {
  const std::string texts[] = {
      R"({"ok":true,"time":0.1,"frame":6,"state":{"hero":{"power":2,"pos":[1.5,-2e-3]},)"
      R"("screens":["Ui}{\"A","B]"],"result":null,"gold":0}})",
      R"(  { "ok" : false , "error" : "no \"x\" here \\" , "n" : -12 }  )",
      R"({"a\u0062c":1,"":[],"e":{}})",
      R"({})",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Json full = Json::parse(text);
    DriverAnswer answer(text);
    ASSERT_TRUE(answer.valid());
    // Read in reverse order, then again: the scan must go back for nothing and lose nothing.
    std::vector<std::string> names;
    for (auto& [k, v] : full.items()) names.insert(names.begin(), k);
    for (int pass = 0; pass < 2; ++pass)
      for (const std::string& name : names) EXPECT_EQ(answer[name], full[name]) << name;
    EXPECT_TRUE(answer["missing"].is_null());
    EXPECT_EQ(answer.All(), full);
  }
  DriverAnswer step(texts[0]);
  const Json& frame = step["frame"];
  DriverAnswer state = step.Object("state");
  EXPECT_EQ(state["screens"], Json::parse(R"(["Ui}{\"A","B]"])"));
  EXPECT_EQ(state["hero"]["pos"][1].get<double>(), -2e-3);
  EXPECT_EQ(frame, 6);  // still there after more members were read
  EXPECT_TRUE(step.ok());
  EXPECT_FALSE(DriverAnswer(texts[1]).ok());
  EXPECT_FALSE(step.Object("frame").valid());
}

TEST(DriverAnswer, TextThatIsNotAnObjectReadsAsNothing) {
  for (const char* text : {"", "[1,2]", "not json", R"({"a":1)", R"({"a":})", R"({"a" 1})",
                           R"({"a":"open)", R"({"a":1 "b":2})"}) {
    SCOPED_TRACE(text);
    DriverAnswer answer{std::string(text)};
    EXPECT_FALSE(answer.valid());
    EXPECT_TRUE(answer["b"].is_null());
    EXPECT_FALSE(answer.ok());
  }
  EXPECT_FALSE(DriverAnswer().valid());
}
