#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/RasterWorkers.h"

using namespace engine;

// Rounds follow each other quickly (one per frame): every task of a round runs exactly once,
// and no thread that wakes late runs a finished round's work again.
TEST(RasterWorkers, EveryTaskOfEveryRoundRunsOnce) {
  for (int threads : {1, 3, 8}) {
    RasterWorkers workers(threads);
    EXPECT_EQ(workers.count(), threads);
    for (int round = 0; round < 300; ++round) {
      const int tasks = round % 7 == 0 ? round % 3 : 1 + round % 40;  // includes 0 and 1
      std::vector<std::atomic<int>> runs(tasks);
      workers.Run(tasks, [&](int t) { runs[t].fetch_add(1); });
      for (int t = 0; t < tasks; ++t)
        ASSERT_EQ(runs[t].load(), 1) << threads << " threads, round " << round << ", task " << t;
    }
  }
}
