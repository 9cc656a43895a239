#pragma once

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

// Headless SDL for every test here: the dummy video and audio drivers, no display needed.
class SdlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
  }
  static void TearDownTestSuite() {
    IMG_Quit();
    SDL_Quit();
  }
};

// Counts the pixels of a rectangle (output pixels) that pass `test(r, g, b)`.
template <class F>
int CountPixels(SDL_Surface* s, SDL_Rect area, F test) {
  SDL_Rect full{0, 0, s->w, s->h}, r;
  if (!SDL_IntersectRect(&area, &full, &r)) return 0;
  int n = 0;
  SDL_LockSurface(s);
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      Uint8 cr, cg, cb;
      SDL_GetRGB(p, s->format, &cr, &cg, &cb);
      if (test(cr, cg, cb)) ++n;
    }
  SDL_UnlockSurface(s);
  return n;
}
