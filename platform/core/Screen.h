#pragma once

namespace engine {

// The logical screen the game is laid out for: portrait 1080×1920 pixels. The window front
// end letterboxes the real window and maps its pixels onto this one, so game code, cameras
// and the driver all work in these units. Tests may change it.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

  static int width();
  static int height();
  // Sizes below one pixel are raised to one: cameras divide by them.
  static void SetResolution(int width, int height);
};

}  // namespace engine
