/*
 * Reads an image's pixel size straight from its leading bytes, then decodes the whole image with
 * SDL2_image, and reports either the decoded size or an error text. The PNG, JPEG and GIF readers
 * share one contract: each returns none for bytes that are not its format or are too short, so
 * ProbeImage can try them in turn and take the first answer.
 */
#include "platform/services/ImageProbe.h"

#include <cstdint>
#include <optional>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

// Going through uint8_t keeps a signed char from spreading its sign bit over the higher bytes. The
// caller must have checked that `at + 3` is inside the data.
uint32_t Be32(std::string_view b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
         (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
uint32_t Be16(std::string_view b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 8) | uint32_t(uint8_t(b[at + 1]));
}
// GIF stores the low byte first: bytes 40 01 (hex) give 0x0140, or 320.
uint32_t Le16(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8);
}

using Size = std::pair<uint32_t, uint32_t>;

std::optional<Size> PngSize(std::string_view b) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) ||
      b.substr(12, 4) != "IHDR")
    return std::nullopt;
  return Size{Be32(b, 16), Be32(b, 20)};
}

std::optional<Size> GifSize(std::string_view b) {
  if (b.size() < 10 || (b.substr(0, 6) != "GIF87a" && b.substr(0, 6) != "GIF89a"))
    return std::nullopt;
  return Size{Le16(b, 6), Le16(b, 8)};
}

std::optional<Size> JpegSize(std::string_view b) {
  if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (uint8_t(b[at]) != 0xFF) return std::nullopt;
    const uint8_t marker = uint8_t(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // These markers stand alone with no length field, so reading one would misplace the rest of
    // the walk.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker's, hence the minimum of 2 and the
    // step of 2 + length: a segment at 2 with length 16 puts the next marker at 20.
    const uint32_t length = Be16(b, at + 2);
    if (length < 2) return std::nullopt;
    // Start-of-frame markers (not DHT C4, JPG C8, DAC CC) carry the height, then the width.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (at + 9 > b.size()) return std::nullopt;
      return Size{Be16(b, at + 7), Be16(b, at + 5)};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

ImageInfo ProbeImage(std::string_view bytes, int maxSide) {
  ImageInfo info;
  std::optional<Size> size = PngSize(bytes);
  if (!size) size = JpegSize(bytes);
  if (!size) size = GifSize(bytes);
  if (!size) {
    info.error = "not a PNG, JPEG or GIF image";
    return info;
  }
  if (size->first == 0 || size->second == 0 || size->first > uint32_t(maxSide) ||
      size->second > uint32_t(maxSide)) {
    info.error = "image of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                 " pixels; at most " + std::to_string(maxSide) + " a side is taken";
    return info;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // With freesrc set, SDL_image closes `rw` even when decoding fails.
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, /*freesrc=*/1) : nullptr;
  if (!surface) {
    info.error = std::string("the image does not decode: ") + IMG_GetError();
    return info;
  }
  info.width = surface->w;
  info.height = surface->h;
  SDL_FreeSurface(surface);
  if (info.width > maxSide || info.height > maxSide)
    info.error = "image larger than its header said";
  return info;
}

}  // namespace engine
