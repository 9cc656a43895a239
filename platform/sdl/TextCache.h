#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/Bitmap.h"

namespace engine {

// Renders UTF-8 text with SDL2_ttf into white images (tinted when drawn) and keeps them
// while they are used: a label redrawn every frame costs one lookup. The CPU path draws the
// images; for a GPU renderer they become textures and are let go. Latin and Chinese come
// from WenQuanYi Micro Hei; bold Latin from DejaVu Sans Bold.
class TextCache {
 public:
  struct Entry {
    Bitmap fillImage;             // white glyphs
    Bitmap outlineImage;          // the glyphs grown by the outline width, or empty
    SDL_Texture* fill = nullptr;  // made from the images when first asked for
    SDL_Texture* outline = nullptr;
    int width = 0, height = 0;  // of the fill, in output pixels
    int outlinePixels = 0;
    int64_t lastUsed = 0;
  };
  enum class Align { Left, Center, Right };

  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Null when no font could be opened or the text is empty. `wrapWidth` 0: break only at
  // newlines. With `textures`, the entry's fill and outline textures are made too.
  const Entry* Get(const std::string& text, int pixelSize, bool bold, int outlinePixels,
                   int wrapWidth, Align align, bool textures = true);
  // Size the text would take, in output pixels. Sizes are kept like entries: labels fitted
  // to their box measure every frame, and each new size set on a face costs its glyphs.
  bool Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth, int& w, int& h);
  // Once the cache holds 256 entries or more image bytes than its budget, frees what was not
  // used in the last `frames` frames; call once a frame.
  void EndFrame(int frames = 120);
  void SetByteBudget(size_t bytes) { byteBudget_ = bytes; }
  bool hasFont() const { return !regularPath_.empty(); }
  size_t size() const { return entries_.size(); }
  // Image memory the entries hold.
  size_t bytes() const { return bytes_; }

 private:
  TTF_Font* Font(int pixelSize, bool bold, const std::string& text);
  static size_t ImageBytes(const Entry& e);
  // Makes the textures; the images go once they are in them.
  void MakeTextures(Entry& e);

  SDL_Renderer* renderer_;
  std::string regularPath_;
  std::string boldPath_;
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;  // pixel size it is set to
    bool failed = false;
  };
  std::array<Face, 3> fonts_;  // 0 regular, 1 bold Latin, 2 bold CJK
  using Key = std::tuple<std::string, int, bool, int, int, int>;
  std::map<Key, Entry> entries_;
  struct Size {
    int w = 0, h = 0;
    bool ok = false;
    int64_t lastUsed = 0;
  };
  using SizeKey = std::tuple<std::string, int, bool, int>;
  std::map<SizeKey, Size> sizes_;
  int64_t frame_ = 0;
  size_t bytes_ = 0;
  size_t byteBudget_ = size_t{8} << 20;
  bool ttfStarted_ = false;
};

}  // namespace engine
