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
  n = std::clamp(n, 1, 8);
  for (int i = 1; i < n; ++i) threads_.emplace_back([this, i] { Loop(i); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (auto& t : threads_) t.join();
}

void RasterWorkers::Run(const std::function<void(int)>& work) {
  if (threads_.empty()) return work(0);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_ = &work;
    pending_ = static_cast<int>(threads_.size());
    ++generation_;
  }
  start_.notify_all();
  work(0);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return pending_ == 0; });
  work_ = nullptr;
}

void RasterWorkers::Loop(int band) {
  unsigned seen = 0;
  for (;;) {
    const std::function<void(int)>* work;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      work = work_;
    }
    (*work)(band);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (--pending_ == 0) done_.notify_one();
    }
  }
}

}  // namespace engine
