/*
 * Holds one handler for the whole process and runs it on a press.
 */
#include "platform/core/BackButton.h"

namespace engine {

namespace {
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

// Setting an empty function removes the handler, and Press then returns false.
void BackButton::SetHandler(std::function<void()> handler) { Handler() = std::move(handler); }

bool BackButton::hasHandler() { return static_cast<bool>(Handler()); }

bool BackButton::Press() {
  auto h = Handler();  // the handler may replace itself
  if (!h) return false;
  h();
  return true;
}

}  // namespace engine
