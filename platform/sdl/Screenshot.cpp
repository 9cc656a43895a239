/*
 * Turns what an SDL renderer holds into a PNG file. SaveFramePng builds a software renderer over a
 * surface of its own, lets FrameRenderer draw the engine's frame into it, then hands that renderer
 * to SaveRendererPng, which reads the pixels back into a second surface and saves that. The
 * surfaces and the renderer made here are freed on success and on failure alike, and the reason
 * for a failure goes to `error` unless it is null.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include "platform/sdl/FrameRenderer.h"

namespace engine {

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!renderer) return fail("no renderer");
  int w = 0, h = 0;
  // The output size is in real pixels, which can differ from the window's size on high-DPI
  // displays; the surface must match it.
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return fail(std::string("cannot size the window: ") + SDL_GetError());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return fail(std::string("cannot make a surface: ") + SDL_GetError());
  bool ok =
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (!ok) {
    SDL_FreeSurface(s);
    return fail(std::string("cannot read the pixels: ") + SDL_GetError());
  }
  ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) return fail("cannot write \"" + path + "\": " + IMG_GetError());
  return true;
}

bool SaveFramePng(Engine& engine, const std::string& path, int width, int height,
                  std::string* error) {
  if (width < 16 || height < 16 || width > 8192 || height > 8192) {
    if (error) *error = "screenshot size must be between 16 and 8192 pixels";
    return false;
  }
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) {
    if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  bool ok = false;
  if (!r) {
    if (error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
  } else {
    {
      // The inner scope ends the FrameRenderer before SDL_DestroyRenderer below, so its destructor
      // runs while the renderer still exists.
      FrameRenderer frame(r);
      frame.Render(engine);
    }
    ok = SaveRendererPng(r, path, error);
    SDL_DestroyRenderer(r);
  }
  SDL_FreeSurface(target);
  return ok;
}

}  // namespace engine
