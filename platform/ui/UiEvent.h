#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback (a button's onClick). Listeners run in the order added; one removed
// while the event runs does not run, one added runs from the next Invoke on.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener. Empty functions are ignored (id 0).
  int AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     listeners_.end());
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (auto& e : listeners_) ids.push_back(e.id);
    for (int id : ids) {
      auto it = std::find_if(listeners_.begin(), listeners_.end(),
                             [id](const Entry& e) { return e.id == id; });
      if (it == listeners_.end()) continue;
      Listener copy = it->fn;  // the listener may remove itself while running
      copy(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace engine
