/*
 * Keeps the logical screen size in two file-level variables, so the whole process shares one size,
 * which starts at the reference size.
 */
#include "platform/core/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int screenWidth = Screen::kReferenceWidth;
int screenHeight = Screen::kReferenceHeight;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetResolution(int width, int height) {
  screenWidth = std::max(1, width);
  screenHeight = std::max(1, height);
}

}  // namespace engine
