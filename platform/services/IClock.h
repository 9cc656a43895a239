#pragma once

#include <chrono>

namespace engine {

// The local date and time the game sees (not the frame clock): the free-spin wait of the lucky
// wheel runs on it across restarts.
class IClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~IClock() = default;
  virtual TimePoint Now() const = 0;
};

}  // namespace engine
