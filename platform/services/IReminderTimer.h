#pragma once

#include <chrono>
#include <string>

namespace engine {

// Hands a reminder's due time to the desktop, so it shows while the game is closed.
class IReminderTimer {
 public:
  virtual ~IReminderTimer() = default;
  // False when the desktop has no way to take it; the game then shows the reminder itself
  // if it is running when the reminder falls due.
  virtual bool Arm(int id, std::chrono::system_clock::time_point fireTime, const std::string& title,
                   const std::string& text) = 0;
  virtual void Disarm(int id) = 0;
};

}  // namespace engine
