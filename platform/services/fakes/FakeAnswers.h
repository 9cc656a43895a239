#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// How a fake gives its asynchronous answers: at once, inside the call that asked (the
// default), or, when held, only when the test releases them, as a real service would a few
// frames later.
class FakeAnswers {
 public:
  void SetHeld(bool held) { held_ = held; }
  bool held() const { return held_; }

  void Answer(std::function<void()> answer) {
    if (held_)
      pending_.push_back(std::move(answer));
    else
      answer();
  }

  size_t pending() const { return pending_.size(); }

  // Gives the held answers in order, including any that they cause; returns how many.
  size_t Release() {
    size_t count = 0;
    while (!pending_.empty()) {
      auto answer = std::move(pending_.front());
      pending_.pop_front();
      answer();
      ++count;
    }
    return count;
  }

 private:
  bool held_ = false;
  std::deque<std::function<void()>> pending_;
};

}  // namespace engine
