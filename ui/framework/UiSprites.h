#pragma once

#include <string>

#include "platform/ui/Sprite.h"

// Sprites for the UI by name, with the native size and nine-slice border the renderer paints
// them at, so sliced frames keep their corners.
class UiSprites {
 public:
  // The named sprite; a name the renderer does not know keeps only its name.
  static engine::Sprite Get(const std::string& name);
  // The full or the empty key slot of the top bar.
  static engine::Sprite KeyIcon(bool full);
};
