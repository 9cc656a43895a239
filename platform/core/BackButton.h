#pragma once

#include <functional>

namespace engine {

// The device's back button (Esc in the window). Front ends and the driver press it; the
// game sets the one handler that decides what going back means.
class BackButton {
 public:
  static void SetHandler(std::function<void()> handler);
  static bool hasHandler();
  // Runs the handler, if any; returns whether one ran.
  static bool Press();
};

}  // namespace engine
