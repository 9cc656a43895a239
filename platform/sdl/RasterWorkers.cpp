/*
 * Spreads numbered tasks over a few threads, with the calling thread working too. Run publishes a
 * round under the mutex and wakes the workers, and each thread drains indices from a shared
 * counter. The round's state is shared, so only one Run may be in progress at a time.
 */
#include "platform/sdl/RasterWorkers.h"

#include <algorithm>
#include <sched.h>

namespace engine {

namespace {
// Cores this process may run on (a CPU mask or container limit may allow fewer than the
// machine has).
int UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::thread::hardware_concurrency());
}
}  // namespace

RasterWorkers::RasterWorkers(int threads) {
  int n = threads > 0 ? threads : UsableCores();
  // The count includes the caller: 4 starts three threads, and 1 starts none, leaving Run to do
  // everything inline.
  n = std::clamp(n, 1, 8);
  for (int i = 1; i < n; ++i) threads_.emplace_back([this] { Loop(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (auto& t : threads_) t.join();
}

void RasterWorkers::Drain(const std::function<void(int)>& work, int tasks) {
  // fetch_add gives each index to one thread; an index at or past tasks ends the loop.
  for (int t; (t = next_.fetch_add(1, std::memory_order_relaxed)) < tasks;) {
    work(t);
    // Release pairs with Run's acquire, making the task's writes visible to the caller.
    finished_.fetch_add(1, std::memory_order_release);
  }
}

void RasterWorkers::Run(int tasks, const std::function<void(int)>& work) {
  if (threads_.empty() || tasks <= 1) {
    for (int t = 0; t < tasks; ++t) work(t);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only a pointer is kept, valid because Run blocks until the round is over.
    work_ = &work;
    tasks_ = tasks;
    next_.store(0, std::memory_order_relaxed);
    finished_.store(0, std::memory_order_relaxed);
    ++generation_;
  }
  start_.notify_all();
  Drain(work, tasks);
  std::unique_lock<std::mutex> lock(mutex_);
  // All tasks done and no thread still inside the round; then late wakers find no work.
  done_.wait(lock,
             [&] { return finished_.load(std::memory_order_acquire) == tasks && active_ == 0; });
  work_ = nullptr;
}

void RasterWorkers::Loop() {
  unsigned seen = 0;
  for (;;) {
    const std::function<void(int)>* work;
    int tasks;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Comparing generations stops a worker from joining the same round twice.
      start_.wait(lock, [&] { return stop_ || (work_ && generation_ != seen); });
      if (stop_) return;
      seen = generation_;
      work = work_;
      tasks = tasks_;
      // Counted under the lock that read work_, so Run cannot return and reset next_ while this
      // thread might still take an index for the old function.
      ++active_;
    }
    Drain(*work, tasks);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (--active_ == 0 && finished_.load(std::memory_order_acquire) == tasks) done_.notify_one();
    }
  }
}

}  // namespace engine
