#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {
class Engine;
}

// Cancels its timer when disposed; a copy cancels the same timer. Safe to keep after the timer
// fired or the service is gone.
class TimerHandle {
 public:
  TimerHandle() = default;
  void Dispose();
  bool IsPending() const;

 private:
  friend class TimerService;
  explicit TimerHandle(std::shared_ptr<bool> cancelled) : cancelled(std::move(cancelled)) {}
  std::shared_ptr<bool> cancelled;
};

// One-shot timers on the main thread, counted on the unscaled clock so that a paused game
// (time scale 0) does not hold them: a wait overlay must close on time whatever the game does.
class TimerService : public engine::EngineSystem {
 public:
  explicit TimerService(engine::Engine& engine);

  // The running engine's service.
  static TimerService& Current();

  // Fires `callback` on the first frame at least `seconds` after now.
  TimerHandle Start(double seconds, std::function<void()> callback);
  int pending() const { return static_cast<int>(timers.size()); }

  void EndFrame() override;

 private:
  struct Timer {
    double due;
    std::function<void()> callback;
    std::shared_ptr<bool> cancelled;
  };
  engine::Engine& engine;
  std::vector<Timer> timers;
};
