#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/render/Bitmap.h"

namespace engine {

struct SpriteDefinition;

// The procedural sprites painted once per process and size bucket, shared by every texture
// cache (the window's and the screenshots'). A painting can take tens of milliseconds, so a
// worker paints what is asked for ahead (Prepare), and a frame that finds its size not yet
// painted draws the nearest one that is (Nearest) instead of waiting. Images are kept for the
// process: their number is bounded by the sprite set and the buckets.
class SpriteRasterCache {
 public:
  static SpriteRasterCache& Shared();
  ~SpriteRasterCache();

  // The painting scale of a bucket: sliced sprites by eighths of their native scale (so the
  // borders map one to one), others to the bucket's size along their longer side.
  static float ScaleOf(const SpriteDefinition* def, int bucket);

  // Painted now on the calling thread unless it is there (waits while the worker paints it).
  const Bitmap& Get(const std::string& name, int bucket);
  // The image when it is painted; null otherwise. Never waits on a painting.
  const Bitmap* Find(const std::string& name, int bucket);
  // The painted bucket of `name` nearest to `bucket` (a larger one on a tie), or null.
  const Bitmap* Nearest(const std::string& name, int bucket, int* found = nullptr);
  // Has the worker paint it unless it is there or asked for; returns at once. Unknown names
  // are left to Get, which paints their stand-in and warns on the caller's thread.
  void Prepare(const std::string& name, int bucket);
  // Waits until everything asked for is painted (benchmarks and tests).
  void WaitIdle();
  size_t size();

 private:
  SpriteRasterCache();
  using Key = std::pair<std::string, int>;
  void Work();
  static Bitmap Paint(const std::string& name, int bucket);
  void PaintInto(std::unique_lock<std::mutex>& lock, const Key& key, std::unique_ptr<Bitmap>& slot);

  std::mutex mutex_;
  std::condition_variable wake_;  // the worker: work or stop
  std::condition_variable done_;  // waiters: a painting finished
  // Null while being painted or asked for; the images never move once made.
  std::map<Key, std::unique_ptr<Bitmap>> images_;
  std::deque<Key> queue_;
  int painting_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
