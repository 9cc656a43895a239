#pragma once

#include <functional>
#include <utility>
#include <vector>

// A plain multicast callback. Handlers run in the order they were added; a handler may add
// or remove handlers while the event is being raised (the change applies to the next raise).
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the id that removes this handler again.
  int Add(Handler handler) {
    handlers.emplace_back(nextId, std::move(handler));
    return nextId++;
  }
  void Remove(int id) {
    std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
  }
  void Clear() { handlers.clear(); }
  bool HasListeners() const { return !handlers.empty(); }

  void Invoke(Args... args) const {
    auto snapshot = handlers;
    for (auto& [id, handler] : snapshot)
      if (handler) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers;
  int nextId = 1;
};
