#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <SDL.h>

#include "platform/render/Bitmap.h"

namespace engine {

// Textures of procedural sprites, painted once per size bucket (powers of two from 16 to
// 1024 pixels) and filtered down to the size drawn, and of image files (downloaded icons).
// The paintings come from the process's SpriteRasterCache. With painting ahead on (the
// window), a size not yet painted is handed to its worker and the nearest painted size is drawn
// meanwhile, so no frame waits for a painting; off (screenshots), every size is exact.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // `pixels`: the largest side it will be drawn at, in output pixels.
  SDL_Texture* Sprite(const std::string& name, float pixels);
  // Null (one warning per path) when the file cannot be read as an image.
  SDL_Texture* File(const std::string& path);
  // The same as images, for drawing on the CPU.
  const Bitmap* SpriteImage(const std::string& name, float pixels);
  const Bitmap* FileImage(const std::string& path);
  // A live texture ("live:…", see LiveTextures), uploaded again when its pixels changed.
  SDL_Texture* Live(const std::string& name);
  static int Bucket(float pixels);
  // Sliced sprites: eighths of their native scale; others: Bucket.
  static int SlicedBucket(const struct SpriteDefinition* def, float pixels);
  size_t size() const { return sprites_.size() + files_.size() + images_.size(); }

  void SetPaintAhead(bool on) { paintAhead_ = on; }
  bool paintAhead() const { return paintAhead_; }
  // Has the worker paint every registered sprite at a small size, so that a sprite's first
  // frame always finds one to draw.
  static void PrepareEverySprite();

 private:
  // The painting for the size: exact, or with painting ahead the nearest one painted.
  const Bitmap* Painting(const std::string& name, float pixels, int& bucket);
  SDL_Renderer* renderer_;
  bool paintAhead_ = false;
  std::map<std::pair<std::string, int>, const Bitmap*> images_;
  std::map<std::string, Bitmap> fileImages_;
  std::map<std::pair<std::string, int>, SDL_Texture*> sprites_;
  std::map<std::string, SDL_Texture*> files_;
  std::set<std::string> failed_;
  struct LiveTexture {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };
  std::map<std::string, LiveTexture> live_;
};

}  // namespace engine
