#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bitmap.h"

namespace engine {

class SpriteCanvas;

// How to paint one named sprite: its native size in logical pixels, its nine-slice border
// (left, bottom, right, top in native pixels, as the UI's Sprite has it; zero when it only
// scales) and the recipe, which paints in native pixel coordinates (y down).
struct SpriteDefinition {
  glm::vec2 size{128.0f, 128.0f};
  glm::vec4 border{0.0f};
  std::function<void(SpriteCanvas&)> paint;

  bool sliced() const { return border != glm::vec4(0.0f); }
  // The border as fractions of the native size (for texture coordinates).
  glm::vec4 borderUv() const {
    return {border.x / size.x, border.y / size.y, border.z / size.x, border.w / size.y};  // l b r t
  }
};

// The registry of procedural sprites by name; the built-in set (SpriteNames.h) is there from
// the first use, and the game may add its own.
class SpriteLibrary {
 public:
  static void Register(const std::string& name, SpriteDefinition definition);
  static const SpriteDefinition* Find(const std::string& name);
  static bool Has(const std::string& name) { return Find(name) != nullptr; }
  static std::vector<std::string> Names();

  // The sprite painted at `scale` times its native size. An unknown name gives a clearly
  // wrong magenta square (and one warning per name), never a crash.
  static Bitmap Rasterize(const std::string& name, float scale = 1.0f);
};

void RegisterBuiltinSprites();

}  // namespace engine
