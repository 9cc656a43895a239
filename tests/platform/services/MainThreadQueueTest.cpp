#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/MainThreadQueue.h"

using namespace engine;

TEST(MainThreadQueue, RunsWhatOtherThreadsPostOnTheNextFrameInOrder) {
  Engine engine;
  MainThreadQueue& queue = engine.System<MainThreadQueue>();
  constexpr int kThreads = 4;
  constexpr int kPosts = 1000;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t, poster = queue.poster()] {
      for (int i = 0; i < kPosts; ++i)
        poster.Post([&, t, i] {
          seen[t].push_back(i);
          if (ranOn.empty() || ranOn.back() != std::this_thread::get_id())
            ranOn.push_back(std::this_thread::get_id());
        });
    });
  for (auto& th : threads) th.join();
  EXPECT_TRUE(seen[0].empty());
  engine.Step(1 / 60.0f);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i);
  }
  EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST(MainThreadQueue, PostsMadeWhileDrainingWaitAndAThrowDoesNotLoseTheRest) {
  Engine engine;
  MainThreadQueue& queue = engine.System<MainThreadQueue>();
  std::vector<std::string> log;
  Debug::ClearCaptured();
  queue.Post([&] {
    log.push_back("first");
    queue.Post([&] { log.push_back("next frame"); });
  });
  queue.Post([] { throw std::runtime_error("bad answer"); });
  queue.Post([&] { log.push_back("after the throw"); });
  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "after the throw"}));
  ASSERT_FALSE(Debug::Captured().empty());
  EXPECT_THAT(Debug::Captured().back().text, ::testing::HasSubstr("bad answer"));
  EXPECT_EQ(queue.pending(), 1u);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(log.back(), "next frame");
}

TEST(MainThreadQueue, APosterOutlivingTheEngineDropsItsPosts) {
  MainThreadQueue::Poster poster;
  bool ran = false;
  {
    Engine engine;
    poster = engine.System<MainThreadQueue>().poster();
    EXPECT_TRUE(poster.Post([] {}));
  }
  EXPECT_FALSE(poster.Post([&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(MainThreadQueue::Poster().Post([] {}));
}
