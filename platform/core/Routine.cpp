/*
 * Translates each awaited value into a RoutineWait stored in the promise, then suspends the
 * routine. Each overload resets the whole record first, so no condition or target from an earlier
 * wait lingers.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

// Rethrows the current exception to learn its type. As nothing escapes from here, the routine goes
// on to its final suspend as if it had finished.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine stopped by an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {};
  wait.kind = RoutineWait::Kind::Seconds;
  // At time 10.0, a wait of 0.5 stores 10.5.
  wait.until = Engine::Current().clock().time + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {};
  wait.kind = RoutineWait::Kind::RealSeconds;
  wait.until = Engine::Current().clock().unscaledTime + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = RoutineWait::Kind::NextFrame;
  // Stores the frame in which the wait began, not a target frame.
  wait.afterFrame = Engine::Current().clock().frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = RoutineWait::Kind::Until;
  wait.condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = {};
  wait.kind = RoutineWait::Kind::Until;
  // Stored as the opposite condition, so waiting while something holds needs no kind of its own.
  wait.condition = [c = std::move(w.condition)] { return !c(); };
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Coroutine c) {
  wait = {};
  wait.kind = RoutineWait::Kind::Routine;
  // Keeps only the id, so the wait doesn't own the other routine.
  wait.routineId = c.id;
  return {};
}

}  // namespace engine
