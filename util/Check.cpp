/*
 * Routes a failed check to the installed handler or, without one, to the default. The handler
 * lives in a function-local static, created on first use, so checks made during static
 * initialisation find it ready.
 */
#include "util/Check.h"

#include <cstdlib>
#include <iostream>

#include "platform/core/Log.h"

namespace {

std::string Describe(const CheckFailure& failure) {
  return std::string(failure.file) + ":" + std::to_string(failure.line) + ": check failed (" +
         failure.expression + "): " + failure.message;
}

void DefaultHandler(const CheckFailure& failure) {
#ifndef NDEBUG
  std::cerr << Describe(failure) << std::endl;
  std::abort();
#else
  engine::Debug::LogError(Describe(failure));
#endif
}

CheckHandler& Handler() {
  static CheckHandler handler = nullptr;
  return handler;
}

}  // namespace

CheckHandler SetCheckHandler(CheckHandler handler) {
  CheckHandler previous = Handler();
  Handler() = handler;
  return previous;
}

void CheckFailed(const char* expression, std::string message, const char* file, int line,
                 bool& reported) {
  const CheckFailure failure{expression, std::move(message), file, line};
  // An installed handler sees every failure, repeats included, and leaves the once-only flag
  // untouched.
  if (CheckHandler handler = Handler()) {
    handler(failure);
    return;
  }
  // The default handler logs a site once: a missing instance fails every frame.
  if (reported) return;
  // Marked before reporting; the flag belongs to the call site, so other sites still report.
  reported = true;
  DefaultHandler(failure);
}
