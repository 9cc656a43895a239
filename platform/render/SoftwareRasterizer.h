#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/render/Bitmap.h"
#include "platform/render/DrawList.h"

namespace engine {

// Fills triangles of a DrawList into 32-bit ARGB pixels on the CPU, by scanline, so the cost
// follows the pixels covered: flat opaque spans are plain fills, the rest is blended with
// straight alpha; textured triangles sample a Bitmap bilinearly, tinted by the vertex colour.
// Used where no GPU draws for us (SDL's software renderer).
class SoftwareRasterizer {
 public:
  struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, x1/y1 exclusive
  };

  void SetTarget(uint32_t* pixels, int width, int height, int pitchPixels);
  int width() const { return width_; }
  int height() const { return height_; }
  void Fill(Clip area, glm::u8vec4 color);

  // Indices into `vertices`; positions are mapped to pixels as offset + position × scale.
  void DrawTriangles(const DrawVertex* vertices, const int* indices, int indexCount,
                     const Bitmap* texture, glm::vec2 offset, float scale, Clip clip);
  // Discs and capsules filled row by row from the distance to their centre or segment; the
  // fringe (when asked) is the one output pixel across the edge, skipped where the pixel
  // already has the shape's colour (the joints of one outline).
  void DrawRounds(const DrawRound* rounds, int count, glm::vec2 offset, float scale, Clip clip);
  // An image over a pixel rectangle (text), tinted.
  void DrawImage(const Bitmap& image, glm::vec2 min, glm::vec2 max, glm::vec4 tint, Clip clip);

 private:
  void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const Bitmap* tex,
                glm::vec2 offset, float scale, const Clip& clip);

  void Round(const DrawRound& r, glm::vec2 offset, float scale, const Clip& clip);

  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
};

}  // namespace engine
