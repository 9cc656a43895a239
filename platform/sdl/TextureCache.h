#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <SDL.h>

namespace engine {

// Textures of procedural sprites, painted once per size bucket (powers of two from 16 to
// 1024 pixels) and filtered down to the size drawn, and of image files (downloaded icons).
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
  static int Bucket(float pixels);
  size_t size() const { return sprites_.size() + files_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, int>, SDL_Texture*> sprites_;
  std::map<std::string, SDL_Texture*> files_;
  std::set<std::string> failed_;
};

}  // namespace engine
