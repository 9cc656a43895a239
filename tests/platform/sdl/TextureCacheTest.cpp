/*
 * Checks which bitmap TextureCache hands out for a sprite while its painting is still under way,
 * once it is done, and when the name is unknown. The caches have no renderer, since only
 * SpriteImage is asked for, and they share paintings through SpriteRasterCache::Shared().
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/render/SpriteCanvas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRasterCache.h"
#include "platform/sdl/TextureCache.h"

using namespace engine;

namespace {

// A sprite whose painting waits while `hold` is set, as a long painting would.
std::atomic<bool> hold{false};

void RegisterSlowSprite() {
  SpriteDefinition d;
  d.size = {64.0f, 64.0f};
  d.paint = [](SpriteCanvas&) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The ten-second limit ends the painting even if a failed assertion leaves the test with hold
    // still set.
    while (hold && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  SpriteLibrary::Register("test_slow_sprite", d);
}

}  // namespace

TEST(TextureCache, PaintingAheadDrawsTheNearestSizeAndNeverWaits) {
  RegisterSlowSprite();
  TextureCache window(nullptr);
  window.SetPaintAhead(true);
  // Painted before hold is set, so a 32-pixel image is ready to stand in for the 128 one.
  SpriteRasterCache::Shared().Get("test_slow_sprite", 32);

  hold = true;
  auto start = std::chrono::steady_clock::now();
  const Bitmap* first = window.SpriteImage("test_slow_sprite", 100.0f);  // the 128 bucket
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 32);  // the stand-in, while the worker paints
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(window.SpriteImage("test_slow_sprite", 100.0f)->width, 32);

  // Must come before WaitIdle, which would otherwise sit out the held painting.
  hold = false;
  SpriteRasterCache::Shared().WaitIdle();
  EXPECT_EQ(window.SpriteImage("test_slow_sprite", 100.0f)->width, 128);

  // Screenshots draw exact sizes, from the same paintings.
  TextureCache exact(nullptr);
  // Compares pointers: both caches return the very same Bitmap.
  EXPECT_EQ(exact.SpriteImage("test_slow_sprite", 100.0f),
            window.SpriteImage("test_slow_sprite", 100.0f));
  EXPECT_EQ(exact.SpriteImage("test_slow_sprite", 200.0f)->width, 256);
}

TEST(TextureCache, AnUnknownSpriteIsItsStandInEitherWay) {
  TextureCache window(nullptr);
  window.SetPaintAhead(true);
  const Bitmap* image = window.SpriteImage("no_such_sprite_anywhere", 300.0f);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 8);
  EXPECT_EQ(image->At(0, 0), glm::u8vec4(255, 0, 255, 255));
}
