#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.h"

namespace engine {

// Textures whose pixels change while they are drawn (a playing video), by name. A RawImage
// whose texture is such a name ("live:…") shows the latest pixels; the renderers upload a new
// version when it changes. Main thread only.
class LiveTextures {
 public:
  static bool IsLiveName(std::string_view name) { return name.substr(0, 5) == "live:"; }
  // Replaces the pixels and bumps the version.
  static void Set(const std::string& name, Bitmap pixels);
  // Null when there is none; `version` (if given) counts the Sets so far.
  static const Bitmap* Get(const std::string& name, uint64_t* version = nullptr);
  static void Remove(const std::string& name);
};

}  // namespace engine
