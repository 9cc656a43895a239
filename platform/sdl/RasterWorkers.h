#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that share out a number of tasks (band indices) and wait for all of them:
// the CPU rasteriser splits the frame into horizontal bands, each drawn by one thread in the
// same command order, so the picture is the same with any number of threads. Bands are taken
// one at a time, so a busy band (the top bar, say) does not hold the others up.
class RasterWorkers {
 public:
  // `threads` 0: one per core, at most 8 (the caller's thread counts as one).
  explicit RasterWorkers(int threads = 0);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  int count() const { return static_cast<int>(threads_.size()) + 1; }
  // Calls work(0 … tasks-1) across the threads, the calling one included; returns when all
  // are done. A thread that has not woken by then sits the round out, so a busy machine that
  // is slow to schedule one costs nothing.
  void Run(int tasks, const std::function<void(int task)>& work);

 private:
  void Loop();
  void Drain(const std::function<void(int)>& work, int tasks);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int)>* work_ = nullptr;  // null between rounds
  int tasks_ = 0;
  std::atomic<int> next_{0};
  std::atomic<int> finished_{0};
  int active_ = 0;  // threads inside the current round
  unsigned generation_ = 0;
  bool stop_ = false;
};

}  // namespace engine
