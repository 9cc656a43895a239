/*
 * Turns a string and its style into white pixel images through SDL_ttf and remembers the result
 * under everything that affects it. Get finds or renders an entry with a face borrowed from Font;
 * MakeTextures then moves the pixels into textures and drops the images. Measure keeps its own
 * table, so fitting a label creates no entry. Entries and sizes are stamped with frame_, which
 * EndFrame advances to judge their age. bytes_ must follow each change to an entry's images, since
 * it decides when EndFrame starts freeing.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// Frees the surface.
Bitmap ToBitmap(SDL_Surface* s) {
  // ABGR8888 lies in memory as R, G, B, A bytes on a little-endian machine. Rows are copied one by
  // one because a surface's pitch may exceed width * 4, while the bitmap is tightly packed: 3
  // pixels take 12 bytes here whatever the pitch. An empty bitmap stands for failure.
  Bitmap b;
  if (!s) return b;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return b;
  b.width = rgba->w;
  b.height = rgba->h;
  b.rgba.resize(static_cast<size_t>(b.width) * b.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < b.height; ++y)
    std::memcpy(&b.rgba[static_cast<size_t>(y) * b.width * 4],
                static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(b.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return b;
}

SDL_Texture* ToTexture(SDL_Renderer* r, const Bitmap& b) {
  // An empty bitmap is normal input here: it is what an entry without an outline passes.
  if (b.empty()) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, b.width, b.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, b.rgba.data(), b.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Debug::LogWarning(std::string("Text is off: TTF_Init failed: ") + TTF_GetError());
      return;
    }
    // Set only when this object started the library, so the destructor leaves alone one that was
    // already running.
    ttfStarted_ = true;
  }
  std::error_code ec;
  // The error_code overloads keep a file system error from throwing; the font then counts as
  // absent.
  if (std::filesystem::exists(kCjkFont, ec))
    regularPath_ = kCjkFont;
  else if (std::filesystem::exists(kLatinFont, ec))
    regularPath_ = kLatinFont;
  if (std::filesystem::exists(kLatinBold, ec)) boldPath_ = kLatinBold;
  if (regularPath_.empty())
    Debug::LogWarning(std::string("Text is off: no font at ") + kCjkFont +
                      " (install fonts-wqy-microhei)");
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_) {
    if (e.fill) SDL_DestroyTexture(e.fill);
    if (e.outline) SDL_DestroyTexture(e.outline);
  }
  // Faces must be closed before TTF_Quit, which takes down the library they live in.
  for (Face& f : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfStarted_) TTF_Quit();
}

// The returned face is shared by all text of its kind, so its size holds only until the next call
// for that kind. Use it at once rather than keeping it. Null means no usable font or a size that
// could not be set.
TTF_Font* TextCache::Font(int px, bool bold, const std::string& text) {
  if (regularPath_.empty()) return nullptr;
  // Bold Latin looks best in DejaVu Bold; text with other scripts stays in the CJK face.
  int kind = !bold ? 0 : (IsAscii(text) && !boldPath_.empty() ? 1 : 2);
  // One face per kind, resized as asked: text whose size animates would otherwise open (and
  // keep) the 5 MB CJK face once per pixel size, each open costing milliseconds.
  Face& face = fonts_[kind];
  if (!face.font && !face.failed) {
    face.font = kind == 1 ? TTF_OpenFont(boldPath_.c_str(), px)
                          : TTF_OpenFontIndex(regularPath_.c_str(), px, 0);
    // Kind 2 opens the regular file, so its weight has to be synthesised. ASCII text lands here
    // too when no bold file was found.
    if (face.font && kind == 2) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    if (face.font) TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    if (!face.font) {
      Debug::LogWarning(std::string("Cannot open font: ") + TTF_GetError());
      // Remembered for the life of the cache, so a broken file is tried and warned about once per
      // kind, not on each label.
      face.failed = true;
    }
    face.size = px;
  }
  if (face.font && face.size != px) {
    // face.size keeps its old value on failure, so the next request for this size tries again.
    if (TTF_SetFontSize(face.font, px) != 0) return nullptr;
    face.size = px;
  }
  return face.font;
}

bool TextCache::Measure(const std::string& text, int px, bool bold, int wrapWidth, int& w, int& h) {
  if (text.empty()) return false;
  // The same limits as in Get, so a measured size belongs to the text that will be drawn: 1
  // becomes 2 and 600 becomes 512 in both.
  px = std::clamp(px, 2, 512);
  SizeKey key{text, px, bold, std::max(0, wrapWidth)};
  auto it = sizes_.find(key);
  if (it == sizes_.end()) {
    Size size;
    if (TTF_Font* f = Font(px, bold, text)) {
      // A newline needs the wrapping renderer even without a width; passing 0 then breaks at
      // newlines only.
      if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
        // Wrapped text: render once to know its size.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                        std::max(0, wrapWidth));
        if (s) size = {s->w, s->h, true};
        SDL_FreeSurface(s);
      } else {
        size.ok = TTF_SizeUTF8(f, text.c_str(), &size.w, &size.h) == 0;
      }
    }
    // Failed measurements are stored as well, with ok false, so they are not repeated each frame.
    it = sizes_.emplace(std::move(key), size).first;
  }
  it->second.lastUsed = frame_;
  w = it->second.w, h = it->second.h;
  return it->second.ok;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int px, bool bold,
                                       int outlinePixels, int wrapWidth, Align align,
                                       bool textures) {
  if (text.empty()) return nullptr;
  px = std::clamp(px, 2, 512);
  outlinePixels = std::clamp(outlinePixels, 0, 64);
  Key key{text, px, bold, outlinePixels, std::max(0, wrapWidth), static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    Entry& e = it->second;
    e.lastUsed = frame_;
    // An entry first made for the CPU path has images only; it gains its textures here when a
    // later caller wants them.
    if (textures && !e.fill) MakeTextures(e);
    return &e;
  }
  TTF_Font* f = Font(px, bold, text);
  if (!f) return nullptr;
  // Alignment is state of the shared face, so it is set before rendering rather than trusted from
  // the last use. It is part of the key because it changes the pixels of wrapped text.
  TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  bool wrapped = wrapWidth > 0 || text.find('\n') != std::string::npos;
  auto render = [&]() {
    return wrapped ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, std::max(0, wrapWidth))
                   : TTF_RenderUTF8_Blended(f, text.c_str(), white);
  };
  Entry e;
  e.fillImage = ToBitmap(render());
  // Nothing is stored for a failed render, so the next call tries again.
  if (e.fillImage.empty()) return nullptr;
  e.width = e.fillImage.width;
  e.height = e.fillImage.height;
  if (outlinePixels > 0) {
    TTF_SetFontOutline(f, outlinePixels);
    e.outlineImage = ToBitmap(render());
    // The outline must go back to 0: the face is shared, and later fills and measurements would
    // otherwise come out grown.
    TTF_SetFontOutline(f, 0);
    e.outlinePixels = outlinePixels;
  }
  e.lastUsed = frame_;
  // Map nodes do not move, so the returned pointer survives later insertions and lasts until
  // EndFrame erases the entry. The bytes are added before MakeTextures, which subtracts them
  // again.
  Entry& stored = entries_[key] = std::move(e);
  bytes_ += ImageBytes(stored);
  if (textures) MakeTextures(stored);
  return &stored;
}

size_t TextCache::ImageBytes(const Entry& e) {
  return e.fillImage.rgba.size() + e.outlineImage.rgba.size();
}

void TextCache::MakeTextures(Entry& e) {
  if (e.fillImage.empty()) return;
  if (!e.fill) e.fill = ToTexture(renderer_, e.fillImage);
  if (!e.outline) e.outline = ToTexture(renderer_, e.outlineImage);
  if (!e.fill || (!e.outline && !e.outlineImage.empty())) return;  // kept to try again
  // Subtract before clearing, because ImageBytes reads the sizes of these bitmaps. A 100×20 fill
  // without outline gives back 8000 bytes.
  bytes_ -= ImageBytes(e);
  e.fillImage = Bitmap{};
  e.outlineImage = Bitmap{};
}

void TextCache::EndFrame(int frames) {
  // Advanced first, so text used in the frame just ended has age 1. With `frames` 120, text last
  // used at frame 10 survives frame 130 and can go at 131.
  ++frame_;
  if (sizes_.size() >= 1024)
    std::erase_if(sizes_, [&](const auto& s) { return frame_ - s.second.lastUsed > frames; });
  // Passing either limit starts a sweep, but only old entries go, so the cache may stay above both
  // while its text is in use.
  if (entries_.size() < 256 && bytes_ <= byteBudget_) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > frames) {
      if (it->second.fill) SDL_DestroyTexture(it->second.fill);
      if (it->second.outline) SDL_DestroyTexture(it->second.outline);
      bytes_ -= ImageBytes(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
