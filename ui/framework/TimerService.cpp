/*
 * Runs one-shot callbacks on unscaled time, so a changed time scale does not stretch them. Start
 * stores the due time, and EndFrame fires what has come due.
 */
#include "ui/framework/TimerService.h"

#include <algorithm>

#include "platform/core/Engine.h"

void TimerHandle::Dispose() {
  if (cancelled) *cancelled = true;
}

bool TimerHandle::IsPending() const { return cancelled && !*cancelled; }

TimerService::TimerService(engine::Engine& engine) : engine(engine) {}

TimerService& TimerService::Current() { return engine::Engine::Current().System<TimerService>(); }

TimerHandle TimerService::Start(double seconds, std::function<void()> callback) {
  // Shared by timer and handle; both Dispose and firing set it, so IsPending ends either way.
  auto cancelled = std::make_shared<bool>(false);
  timers.push_back({engine.clock().unscaledTime + seconds, std::move(callback), cancelled});
  return TimerHandle(cancelled);
}

void TimerService::EndFrame() {
  const double now = engine.clock().unscaledTime;
  std::erase_if(timers, [](const Timer& t) { return *t.cancelled; });
  // Callbacks may start or cancel timers; take the due ones out first.
  std::vector<Timer> due;
  // Due timers keep the order they were started in, not that of their due times.
  for (auto it = timers.begin(); it != timers.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = timers.erase(it);
    } else {
      ++it;
    }
  }
  for (Timer& t : due) {
    // An earlier callback in this loop may have disposed this timer.
    if (*t.cancelled) continue;
    *t.cancelled = true;  // fired: the handle no longer counts as pending
    if (t.callback) t.callback();
  }
}
