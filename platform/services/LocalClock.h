#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/services/IClock.h"

namespace engine {

class Engine;

// The desktop's own clock.
class DesktopClock : public IClock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that runs with another one and can be moved forward (the driver's `clock` command),
// so a test can let half an hour pass in a moment.
class MovableClock : public IClock {
 public:
  explicit MovableClock(std::unique_ptr<IClock> base) : base_(std::move(base)) {}
  TimePoint Now() const override;
  void Advance(double seconds);
  double offsetSeconds() const { return offset_; }

 private:
  std::unique_ptr<IClock> base_;
  double offset_ = 0.0;
};

// The engine's local clock, reached through Engine::Current().System<LocalClock>(). Starts on
// the desktop clock; setting null puts it back.
class LocalClock : public EngineSystem {
 public:
  explicit LocalClock(Engine&);

  IClock::TimePoint Now() const { return clock_->Now(); }
  IClock& clock() const { return *clock_; }
  void Set(std::unique_ptr<IClock> clock);

 private:
  std::unique_ptr<IClock> clock_;
};

}  // namespace engine
