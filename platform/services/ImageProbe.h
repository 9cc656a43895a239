#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct ImageInfo {
  int width = 0;
  int height = 0;
  std::string error;  // empty when the bytes are a usable image

  bool ok() const { return error.empty(); }
};

// Checks downloaded bytes before they are kept or drawn: a PNG, JPEG or GIF whose header
// gives at most `maxSide` pixels a side, which then decodes (SDL2_image, no window needed).
// The size is read from the header first, so a huge declared image is refused without
// allocating its pixels.
ImageInfo ProbeImage(std::string_view bytes, int maxSide);

}  // namespace engine
