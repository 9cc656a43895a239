#pragma once

#include <string>

// Checks of how the game is wired: a required instance that is missing, a component of the
// wrong type. Bad data is not a check; it is logged and the game goes on.
//
//   if (!QUORRA_CHECK(gm, "a level needs the game manager")) return;
//
// A failed check goes to the installed handler and then yields false, so the caller still takes
// its safe way out. The default handler stops a debug build (assertions on) and, in a release
// build, logs an error once per check site. Tests install a handler that fails the test.

struct CheckFailure {
  const char* expression;
  std::string message;
  const char* file;
  int line;
};

using CheckHandler = void (*)(const CheckFailure&);

// Installs `handler` (null restores the default) and returns the previous one.
CheckHandler SetCheckHandler(CheckHandler handler);

// Reports a failed check; `reported` is the call site's once-only flag.
void CheckFailed(const char* expression, std::string message, const char* file, int line,
                 bool& reported);

#define QUORRA_CHECK(condition, message)                                 \
  (static_cast<bool>(condition) || ([&]() -> bool {                      \
     static bool reported = false;                                       \
     ::CheckFailed(#condition, (message), __FILE__, __LINE__, reported); \
     return false;                                                       \
   }()))
