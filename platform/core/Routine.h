#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for. Times are absolute targets on the scaled or unscaled
// clock, so a wait of S seconds resumes on the first frame whose time is at least start + S.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, Routine };
  Kind kind = Kind::None;
  double until = 0.0;
  int64_t afterFrame = 0;
  std::function<bool()> condition;
  uint64_t routineId = 0;
};

struct WaitForSeconds {
  double seconds;
};
struct WaitForSecondsRealtime {
  double seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

// Handle of a started routine; awaiting it waits until that routine has finished.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Return type of a delayed routine: `Routine Blink() { co_await WaitForSeconds{0.5}; ... }`.
// A routine does nothing until a component starts it; it then runs up to its first wait
// at once, and the engine resumes it each frame its wait is over.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(Coroutine c);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace engine
