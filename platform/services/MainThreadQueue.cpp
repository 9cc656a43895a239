/*
 * Passes callbacks between threads through a locked mailbox that the queue and its posters share
 * by shared_ptr. Post appends to it, Drain empties it and runs the batch on the calling thread,
 * and the destructor closes it, so a surviving Poster still finds a valid mailbox that refuses its
 * posts.
 */
#include "platform/services/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

struct MainThreadQueue::Mailbox {
  mutable std::mutex mutex;
  std::vector<std::function<void()>> items;
  bool closed = false;
};

bool MainThreadQueue::Poster::Post(std::function<void()> callback) const {
  // A default-constructed Poster has no mailbox, and an empty callback would throw when run.
  if (!box_ || !callback) return false;
  std::lock_guard lock(box_->mutex);
  if (box_->closed) return false;
  box_->items.push_back(std::move(callback));
  return true;
}

MainThreadQueue::MainThreadQueue(Engine&) : box_(std::make_shared<Mailbox>()) {}

MainThreadQueue::~MainThreadQueue() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(box_->mutex);
    box_->closed = true;
    dropped.swap(box_->items);
  }
  // `dropped` is destroyed here, outside the lock: callbacks may own things that post.
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(box_->mutex);
    // Taking the whole batch and unlocking before running it lets a callback post again without
    // deadlocking on the mutex.
    batch.swap(box_->items);
  }
  for (auto& callback : batch) {
    try {
      callback();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("main-thread callback failed: ") + e.what());
    } catch (...) {
      Debug::LogError("main-thread callback failed");
    }
  }
  return batch.size();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(box_->mutex);
  return box_->items.size();
}

}  // namespace engine
