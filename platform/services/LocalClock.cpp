/*
 * Shifts a base clock by an adjustable offset, and makes sure LocalClock holds a clock at all
 * times, which its unchecked dereferences rely on.
 */
#include "platform/services/LocalClock.h"

namespace engine {

IClock::TimePoint MovableClock::Now() const {
  // The fractional offset is cut to whole system clock ticks.
  return base_->Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(offset_));
}

void MovableClock::Advance(double seconds) { offset_ += seconds; }

LocalClock::LocalClock(Engine&) : clock_(std::make_unique<DesktopClock>()) {}

void LocalClock::Set(std::unique_ptr<IClock> clock) {
  clock_ = clock ? std::move(clock) : std::make_unique<DesktopClock>();
}

}  // namespace engine
