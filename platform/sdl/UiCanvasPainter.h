#pragma once

namespace engine {

class Painter;
class UiDrawList;

// Turns the UI's draw list (screen pixels, origin bottom left) into painter commands (logical
// pixels, origin top left): images and raw images with their fills and slices, text labels.
// Light text gets an ink outline so it reads over any background.
class UiCanvasPainter {
 public:
  static void Paint(const UiDrawList& ui, Painter& painter, float screenHeight);
};

}  // namespace engine
