#include "platform/render/SpriteRasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/SpriteLibrary.h"

namespace engine {

SpriteRasterCache& SpriteRasterCache::Shared() {
  // Made after the sprite registry (the constructor reaches it first), so it goes first at exit
  // and its worker never paints with a registry that is gone.
  static SpriteRasterCache cache;
  return cache;
}

SpriteRasterCache::SpriteRasterCache() { SpriteLibrary::Find(""); }

SpriteRasterCache::~SpriteRasterCache() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

float SpriteRasterCache::ScaleOf(const SpriteDefinition* def, int bucket) {
  if (!def) return 1.0f;
  if (def->sliced()) return bucket / 8.0f;
  return bucket / std::max(def->size.x, def->size.y);
}

Bitmap SpriteRasterCache::Paint(const std::string& name, int bucket) {
  return SpriteLibrary::Rasterize(name, ScaleOf(SpriteLibrary::Find(name), bucket));
}

const Bitmap& SpriteRasterCache::Get(const std::string& name, int bucket) {
  Key key(name, bucket);
  std::unique_lock lock(mutex_);
  auto it = images_.find(key);
  if (it == images_.end()) {
    it = images_.emplace(key, nullptr).first;
    PaintInto(lock, it->first, it->second);
    return *it->second;
  }
  if (!it->second) {
    // Asked for but not begun: paint it here rather than wait for the queue to reach it.
    auto queued = std::find(queue_.begin(), queue_.end(), key);
    if (queued != queue_.end()) {
      queue_.erase(queued);
      PaintInto(lock, it->first, it->second);
    } else {
      done_.wait(lock, [&] { return it->second != nullptr; });
    }
  }
  return *it->second;
}

const Bitmap* SpriteRasterCache::Find(const std::string& name, int bucket) {
  std::lock_guard lock(mutex_);
  auto it = images_.find(Key(name, bucket));
  return it == images_.end() ? nullptr : it->second.get();
}

const Bitmap* SpriteRasterCache::Nearest(const std::string& name, int bucket, int* found) {
  std::lock_guard lock(mutex_);
  const Bitmap* best = nullptr;
  int bestBucket = 0;
  double bestDistance = 0;
  for (auto it = images_.lower_bound(Key(name, 0)); it != images_.end() && it->first.first == name;
       ++it) {
    if (!it->second) continue;
    // Sizes compare by ratio: half as large is as far as twice as large.
    double d = std::abs(std::log2(static_cast<double>(it->first.second) / bucket));
    if (!best || d < bestDistance || (d == bestDistance && it->first.second > bestBucket)) {
      best = it->second.get();
      bestBucket = it->first.second;
      bestDistance = d;
    }
  }
  if (found) *found = bestBucket;
  return best;
}

void SpriteRasterCache::Prepare(const std::string& name, int bucket) {
  if (!SpriteLibrary::Has(name)) return;
  Key key(name, bucket);
  {
    std::lock_guard lock(mutex_);
    if (stop_ || !images_.emplace(key, nullptr).second) return;
    queue_.push_back(std::move(key));
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

// Paints outside the lock (others may look up or wait meanwhile) and wakes the waiters. Map
// entries never move, so `slot` stays valid while the lock is let go.
void SpriteRasterCache::PaintInto(std::unique_lock<std::mutex>& lock, const Key& key,
                                  std::unique_ptr<Bitmap>& slot) {
  ++painting_;
  lock.unlock();
  auto image = std::make_unique<Bitmap>(Paint(key.first, key.second));
  lock.lock();
  slot = std::move(image);
  --painting_;
  done_.notify_all();
}

void SpriteRasterCache::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Key key = std::move(queue_.front());
    queue_.pop_front();
    auto it = images_.try_emplace(std::move(key)).first;
    PaintInto(lock, it->first, it->second);
  }
}

void SpriteRasterCache::WaitIdle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return queue_.empty() && painting_ == 0; });
}

size_t SpriteRasterCache::size() {
  std::lock_guard lock(mutex_);
  return images_.size();
}

}  // namespace engine
