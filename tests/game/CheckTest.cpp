/*
 * Checks the contract of QUORRA_CHECK by swapping the handler that failures go to. At start-up the
 * code installs a handler that turns a failed check into a test failure. Each test then puts its
 * own handler, or null for the build's default, in place for its scope.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "util/Check.h"

namespace {

// Every test of the game runs with checks that fail the test: a wiring error is a fault even
// where the game would go on.
void FailTheTest(const CheckFailure& failure) {
  ADD_FAILURE_AT(failure.file, failure.line)
      << "check failed (" << failure.expression << "): " << failure.message;
}
// The comma expression installs the handler during static initialisation, before main runs a test;
// the bool exists only to carry that call.
[[maybe_unused]] const bool kChecksFailTests = (SetCheckHandler(&FailTheTest), true);

std::vector<CheckFailure>& Seen() {
  static std::vector<CheckFailure> seen;
  return seen;
}
void Record(const CheckFailure& failure) { Seen().push_back(failure); }

// Restores the replaced handler at scope end, so later tests fail on checks again. Clearing the
// list keeps counts from carrying over between tests.
struct ScopedHandler {
  explicit ScopedHandler(CheckHandler handler) : previous(SetCheckHandler(handler)) {
    Seen().clear();
  }
  ~ScopedHandler() { SetCheckHandler(previous); }
  CheckHandler previous;
};

// Keeps the check at a single site, so calling it twice shows that an installed handler is not
// limited to one report per site.
bool Guarded(const int* value) { return QUORRA_CHECK(value, "a value is required"); }

}  // namespace

TEST(Check, APassingCheckIsTrueAndReportsNothing) {
  ScopedHandler handler(&Record);
  const int value = 1;
  EXPECT_TRUE(Guarded(&value));
  EXPECT_TRUE(Seen().empty());
}

TEST(Check, AFailedCheckGoesToTheHandlerWithItsSiteAndIsFalse) {
  ScopedHandler handler(&Record);
  EXPECT_FALSE(Guarded(nullptr));
  EXPECT_FALSE(Guarded(nullptr));
  ASSERT_EQ(Seen().size(), 2u) << "an installed handler sees every failure";
  EXPECT_STREQ(Seen()[0].expression, "value");
  EXPECT_EQ(Seen()[0].message, "a value is required");
  EXPECT_NE(std::string(Seen()[0].file).find("CheckTest.cpp"), std::string::npos);
}

#ifdef NDEBUG
TEST(Check, TheReleaseDefaultLogsEachSiteOnce) {
  ScopedHandler handler(nullptr);
  engine::Debug::ClearCaptured();
  // The condition is false for 0, 1 and 2, so this site fails three times but accounts for one of
  // the two logged errors.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(QUORRA_CHECK(i < 0, "first site"));
  EXPECT_FALSE(QUORRA_CHECK(false, "second site"));
  std::vector<std::string> errors;
  for (const auto& entry : engine::Debug::Captured())
    if (entry.level == engine::LogLevel::Error) errors.push_back(entry.text);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("first site"), std::string::npos);
  EXPECT_NE(errors[1].find("second site"), std::string::npos);
  engine::Debug::ClearCaptured();
}
#else
TEST(CheckDeathTest, TheDebugDefaultStops) {
  // Null selects the default; with FailTheTest still installed the failure would be recorded and
  // the process would live on.
  ScopedHandler handler(nullptr);
  EXPECT_DEATH(QUORRA_CHECK(false, "stops here"), "stops here");
}
#endif
