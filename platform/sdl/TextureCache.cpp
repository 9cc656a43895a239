#include "platform/sdl/TextureCache.h"

#include <algorithm>

#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace engine {

TextureCache::~TextureCache() {
  for (auto& [k, t] : sprites_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, t] : files_)
    if (t) SDL_DestroyTexture(t);
}

int TextureCache::Bucket(float pixels) {
  int b = 16;
  while (b < 1024 && b < pixels) b *= 2;
  return b;
}

SDL_Texture* TextureCache::Sprite(const std::string& name, float pixels) {
  const SpriteDefinition* def = SpriteLibrary::Find(name);
  int bucket = def && def->sliced() ? 0 : Bucket(pixels);
  auto key = std::make_pair(name, bucket);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return it->second;
  // Sliced frames keep their native size (borders are drawn near 1:1); icons are painted at
  // the bucket's size along their longer side.
  float scale = 1.0f;
  if (def && !def->sliced()) scale = bucket / std::max(def->size.x, def->size.y);
  if (def && def->sliced()) scale = 2.0f;
  Bitmap img = SpriteLibrary::Rasterize(name, scale);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                     SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (t) {
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  sprites_[key] = t;
  return t;
}

SDL_Texture* TextureCache::File(const std::string& path) {
  auto it = files_.find(path);
  if (it != files_.end()) return it->second;
  if (failed_.count(path)) return nullptr;
  SDL_Surface* s = IMG_Load(path.c_str());
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!t) {
    failed_.insert(path);
    Debug::LogWarning("Cannot load image \"" + path + "\": " + IMG_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  files_[path] = t;
  return t;
}

}  // namespace engine
