/*
 * Keeps the overlays in one list that is walked forwards to paint and backwards for presses, so
 * the overlay painted last is asked first.
 */
#include "platform/sdl/FrameOverlays.h"

namespace engine {

void FrameOverlays::Add(std::shared_ptr<FrameOverlay> overlay) {
  // Null is dropped here, so the loops below dereference without checking.
  if (overlay) overlays_.push_back(std::move(overlay));
}

void FrameOverlays::Paint(Painter& painter, glm::vec2 screen) {
  for (auto& overlay : overlays_) overlay->Paint(painter, screen);
}

bool FrameOverlays::PointerDown(glm::vec2 position) {
  for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
    if ((*it)->Covers(position)) {
      (*it)->PointerDown(position);
      return true;
    }
  return false;
}

}  // namespace engine
