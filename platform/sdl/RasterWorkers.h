#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that run one function over band indices and wait for all of them: the CPU
// rasteriser splits the frame into horizontal bands, each drawn by one thread in the same
// command order, so the picture is the same with any number of threads.
class RasterWorkers {
 public:
  // `threads` 0: one per core, at most 8 (the caller's thread counts as one).
  explicit RasterWorkers(int threads = 0);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  int count() const { return static_cast<int>(threads_.size()) + 1; }
  // Calls work(0 … count()-1), band 0 on the calling thread; returns when all are done.
  void Run(const std::function<void(int band)>& work);

 private:
  void Loop(int band);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int)>* work_ = nullptr;
  unsigned generation_ = 0;
  int pending_ = 0;
  bool stop_ = false;
};

}  // namespace engine
