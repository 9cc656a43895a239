#include "SdlTestSupport.h"
#include "platform/sdl/TextCache.h"

using namespace engine;

namespace {

class TextCacheTest : public SdlTest {
 protected:
  // The surface is declared before the renderer because the renderer's initializer uses it; the
  // destructor releases them in the opposite order.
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

  // With a budget of one byte the cache is over its limit at once. Asking for "kept" in each frame
  // holds it there despite the budget, while "dropped" goes unused for 121 frames and is removed.
  cache.SetByteBudget(1);
  for (int i = 0; i < 121; ++i) {
    Get(cache, "kept", false);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.size(), 1u);
  const TextCache::Entry* kept = Get(cache, "kept", false);
  ASSERT_NE(kept, nullptr);
  // The byte count must fall along with the removed entry, leaving just the fill and outline
  // images of the one that stayed.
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

// Sizes change under one open face per kind: each size must come out as a fresh cache at that
// size would draw it, whatever size was asked for before (measuring included).
TEST_F(TextCacheTest, EachSizeDrawsTheSameWhateverCameBefore) {
  TextCache fresh(renderer);
  if (!fresh.hasFont()) GTEST_SKIP() << "no font installed";
  for (bool bold : {false, true})
    for (const char* text : {"Level 12", "拿下他们"}) {
      SCOPED_TRACE(std::string(text) + (bold ? " bold" : ""));
      TextCache reference(renderer), mixed(renderer);
      int w = 0, h = 0;
      for (int px : {18, 57, 31}) {
        ASSERT_TRUE(mixed.Measure(text, 90 - px, bold, 0, w, h));
        const TextCache::Entry* a = mixed.Get(text, px, bold, 0, 0, TextCache::Align::Left, false);
        TextCache alone(renderer);
        const TextCache::Entry* b = alone.Get(text, px, bold, 0, 0, TextCache::Align::Left, false);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->width, b->width) << px;
        EXPECT_EQ(a->height, b->height) << px;
        EXPECT_EQ(a->fillImage.rgba, b->fillImage.rgba) << px;
      }
    }
}

// A label fitted to its box is measured every frame: the size kept from the first time is the
// size the text is drawn at, for one line and wrapped, after other sizes and many frames.
TEST_F(TextCacheTest, KeptSizesAreTheDrawnSizes) {
  TextCache cache(renderer);
  if (!cache.hasFont()) GTEST_SKIP() << "no font installed";
  struct Case {
    const char* text;
    int px, wrap;
  };
  const Case cases[] = {
      {"1250", 40, 0}, {"城堡 1", 33, 0}, {"Stack the stones! Stack them", 28, 120}};
  for (int frame = 0; frame < 300; ++frame) {
    for (const Case& c : cases) {
      int w = 0, h = 0, other = 0;
      ASSERT_TRUE(cache.Measure(c.text, c.px, false, c.wrap, w, h)) << c.text;
      ASSERT_TRUE(cache.Measure(c.text, c.px + 7, false, c.wrap, other, other));
      if (frame % 100 != 0) continue;
      TextCache alone(renderer);
      const TextCache::Entry* e =
          alone.Get(c.text, c.px, false, 0, c.wrap, TextCache::Align::Left, false);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(w, e->width) << c.text;
      EXPECT_EQ(h, e->height) << c.text;
    }
    cache.EndFrame();
  }
  int w = 0, h = 0;
  EXPECT_FALSE(cache.Measure("", 30, false, 0, w, h));
}
