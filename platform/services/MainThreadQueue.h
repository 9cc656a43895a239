#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;

// Hands work from other threads (HTTP answers, service callbacks) to the main thread: any
// thread posts, the engine runs what was posted at the start of the next frame, in posting
// order. A callback that throws is logged and the rest still run.
class MainThreadQueue : public EngineSystem {
  struct Mailbox;

 public:
  // What a worker thread keeps to post with. It may outlive the queue: posts after the
  // engine is gone are dropped and report false.
  class Poster {
   public:
    Poster() = default;
    bool Post(std::function<void()> callback) const;

   private:
    friend class MainThreadQueue;
    explicit Poster(std::shared_ptr<Mailbox> box) : box_(std::move(box)) {}
    std::shared_ptr<Mailbox> box_;
  };

  explicit MainThreadQueue(Engine& engine);
  ~MainThreadQueue() override;

  // Before input and the other systems, so answers are seen in the frame they arrive.
  int Order() const override { return -100; }
  void BeginFrame() override { Drain(); }

  void Post(std::function<void()> callback) { poster().Post(std::move(callback)); }
  Poster poster() const { return Poster(box_); }

  // Runs what was posted before the call (callbacks posted meanwhile wait for the next
  // drain); returns how many ran.
  size_t Drain();
  size_t pending() const;

 private:
  std::shared_ptr<Mailbox> box_;
};

}  // namespace engine
