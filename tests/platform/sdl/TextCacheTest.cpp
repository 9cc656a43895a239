#include "SdlTestSupport.h"
#include "platform/sdl/TextCache.h"

using namespace engine;

namespace {

class TextCacheTest : public SdlTest {
 protected:
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~TextCacheTest() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  static const TextCache::Entry* Get(TextCache& cache, const char* text, bool textures) {
    return cache.Get(text, 40, false, 2, 0, TextCache::Align::Center, textures);
  }
};

}  // namespace

TEST_F(TextCacheTest, UnusedTextsGoOnlyOnceTheCacheHoldsTooMuch) {
  TextCache cache(renderer);
  if (!cache.hasFont()) GTEST_SKIP() << "no font installed";
  ASSERT_NE(Get(cache, "kept", false), nullptr);
  ASSERT_NE(Get(cache, "dropped", false), nullptr);
  for (int i = 0; i < 200; ++i) cache.EndFrame();
  EXPECT_EQ(cache.size(), 2u);  // within the budget nothing is re-rendered later

  cache.SetByteBudget(1);
  for (int i = 0; i < 121; ++i) {
    Get(cache, "kept", false);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.size(), 1u);
  const TextCache::Entry* kept = Get(cache, "kept", false);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(cache.bytes(), kept->fillImage.rgba.size() + kept->outlineImage.rgba.size());
}

TEST_F(TextCacheTest, TexturedTextsKeepNoImages) {
  TextCache cache(renderer);
  if (!cache.hasFont()) GTEST_SKIP() << "no font installed";
  const TextCache::Entry* e = Get(cache, "42", true);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->fill, nullptr);
  EXPECT_NE(e->outline, nullptr);
  EXPECT_GT(e->width, 0);
  EXPECT_TRUE(e->fillImage.rgba.empty());
  EXPECT_EQ(cache.bytes(), 0u);
}
