/*
 * Hands out sprites, image files and live pixels by name, as SDL textures or as CPU bitmaps,
 * making each on first request. A sprite's drawn size is first reduced to a bucket; Sprite and
 * SpriteImage then both go through Painting, which may answer with a different bucket while
 * painting ahead. File and FileImage keep separate results but share failed_, so a path that
 * failed in one is refused by the other. Textures and file bitmaps are owned here, whereas sprite
 * bitmaps stay with the shared raster cache and are only pointed to.
 */
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <cstring>

#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/render/LiveTextures.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRasterCache.h"

namespace engine {

TextureCache::~TextureCache() {
  // Textures that could not be created are stored as null, hence the tests.
  for (auto& [k, t] : sprites_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, t] : files_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, live] : live_)
    if (live.texture) SDL_DestroyTexture(live.texture);
}

// The bucket is the scale in eighths of the native size, limited to 2 to 32, a quarter to four
// times. A sprite 100 by 50 drawn at 60 pixels has scale 0.6, and 4.8 rounds to 5. A size of 0 or
// less means native scale, bucket 8.
int TextureCache::SlicedBucket(const SpriteDefinition* def, float pixels) {
  if (!def || !def->sliced()) return Bucket(pixels);
  float scale = pixels > 0 ? pixels / std::max(def->size.x, def->size.y) : 1.0f;
  return std::clamp(static_cast<int>(std::lround(scale * 8.0f)), 2, 32);
}

int TextureCache::Bucket(float pixels) {
  // Rounds up, so the painting is shrunk rather than enlarged when drawn: 100 gives 128 and
  // exactly 128 stays 128. Above 1024 the bucket stays at 1024 and the picture is stretched.
  int b = 16;
  while (b < 1024 && b < pixels) b *= 2;
  return b;
}

void TextureCache::PrepareEverySprite() {
  // Touches only the shared cache, so it needs no renderer and no TextureCache object.
  SpriteRasterCache& shared = SpriteRasterCache::Shared();
  for (const std::string& name : SpriteLibrary::Names()) {
    const SpriteDefinition* def = SpriteLibrary::Find(name);
    if (!def) continue;
    // Small: a stand-in for a frame or two, kept for the process. Sliced frames at half their
    // native scale, icons at 32 pixels.
    shared.Prepare(name, def->sliced() ? 4 : Bucket(32.0f));
  }
}

const Bitmap* TextureCache::Painting(const std::string& name, float pixels, int& bucket) {
  const SpriteDefinition* def = SpriteLibrary::Find(name);
  bucket = SlicedBucket(def, pixels);
  SpriteRasterCache& shared = SpriteRasterCache::Shared();
  if (paintAhead_ && def) {
    if (const Bitmap* exact = shared.Find(name, bucket)) return exact;
    // The exact size is requested before settling for a neighbour, so that a later frame can find
    // it.
    shared.Prepare(name, bucket);
    int found = 0;
    if (const Bitmap* near = shared.Nearest(name, bucket, &found)) {
      bucket = found;
      return near;
    }
  }
  // Reached with painting ahead off, for a name without a definition, or when no size of the
  // sprite is painted yet.
  return &shared.Get(name, bucket);
}

const Bitmap* TextureCache::SpriteImage(const std::string& name, float pixels) {
  const SpriteDefinition* def = SpriteLibrary::Find(name);
  auto key = std::make_pair(name, SlicedBucket(def, pixels));
  auto it = images_.find(key);
  if (it != images_.end()) return it->second;
  int bucket = 0;
  const Bitmap* image = Painting(name, pixels, bucket);
  // A stand-in of another size is looked up again next frame, until the exact one is there.
  if (bucket == key.second) images_[key] = image;
  return image;
}

const Bitmap* TextureCache::FileImage(const std::string& path) {
  // Live pixels can change from frame to frame, so they bypass the maps kept for files.
  if (LiveTextures::IsLiveName(path)) return LiveTextures::Get(path);
  auto it = fileImages_.find(path);
  if (it != fileImages_.end()) return &it->second;
  // Stops a missing or broken file from being opened again on every frame.
  if (failed_.count(path)) return nullptr;
  SDL_Surface* s = IMG_Load(path.c_str());
  SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!rgba) {
    failed_.insert(path);
    Debug::LogWarning("Cannot load image \"" + path + "\": " + IMG_GetError());
    return nullptr;
  }
  Bitmap b;
  b.width = rgba->w;
  b.height = rgba->h;
  b.rgba.resize(static_cast<size_t>(b.width) * b.height * 4);
  SDL_LockSurface(rgba);
  // Row by row, since the surface's pitch may include padding that the bitmap does not have.
  for (int y = 0; y < b.height; ++y)
    std::memcpy(&b.rgba[static_cast<size_t>(y) * b.width * 4],
                static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(b.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // Nothing erases from this map and its nodes do not move, so the pointer holds as long as the
  // cache does.
  return &(fileImages_[path] = std::move(b));
}

SDL_Texture* TextureCache::Sprite(const std::string& name, float pixels) {
  const SpriteDefinition* def = SpriteLibrary::Find(name);
  auto key = std::make_pair(name, SlicedBucket(def, pixels));
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return it->second;
  int bucket = 0;
  const Bitmap* img = Painting(name, pixels, bucket);
  // A stand-in of another size keeps its own texture.
  auto made = sprites_.find(std::make_pair(name, bucket));
  // Suppose 128 is wanted and only 32 is painted: the texture is stored under 32, so the lookup
  // for 128 keeps missing and asks Painting again. Once 128 is painted it gets its own texture,
  // and the lookup above finds that from then on.
  if (made != sprites_.end()) return made->second;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     img->width, img->height);
  if (t) {
    SDL_UpdateTexture(t, nullptr, img->rgba.data(), img->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  // Stored even when null, so a failed creation is not repeated for this bucket.
  sprites_[std::make_pair(name, bucket)] = t;
  return t;
}

SDL_Texture* TextureCache::Live(const std::string& name) {
  uint64_t version = 0;
  const Bitmap* pixels = LiveTextures::Get(name, &version);
  if (!pixels || pixels->empty()) return nullptr;
  LiveTexture& live = live_[name];
  // The version alone is not enough: a new record starts at version 0 with no texture.
  if (live.texture && live.version == version) return live.texture;
  int w = 0, h = 0;
  if (live.texture) SDL_QueryTexture(live.texture, nullptr, nullptr, &w, &h);
  // Pixels of an unchanged size are uploaded into the existing texture; only a new width or height
  // needs another one.
  if (!live.texture || w != pixels->width || h != pixels->height) {
    if (live.texture) SDL_DestroyTexture(live.texture);
    live.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                     SDL_TEXTUREACCESS_STREAMING, pixels->width, pixels->height);
    // The record now holds null, so the next call tries to create it again.
    if (!live.texture) return nullptr;
    SDL_SetTextureBlendMode(live.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(live.texture, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(live.texture, nullptr, pixels->rgba.data(), pixels->width * 4);
  live.version = version;
  return live.texture;
}

SDL_Texture* TextureCache::File(const std::string& path) {
  if (LiveTextures::IsLiveName(path)) return Live(path);
  auto it = files_.find(path);
  if (it != files_.end()) return it->second;
  if (failed_.count(path)) return nullptr;
  SDL_Surface* s = IMG_Load(path.c_str());
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  // Covers both an unreadable file and a surface the renderer could not turn into a texture.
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
