#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;
class Painter;

// Something the front end draws over the game's UI on every frame it renders, the window's and
// the offscreen screenshots' alike: what outside services show on their own (ads, cards).
// Positions are logical screen pixels with the origin top left.
class FrameOverlay {
 public:
  virtual ~FrameOverlay() = default;
  virtual void Paint(Painter& painter, glm::vec2 screen) = 0;
  // Whether a press here belongs to the overlay rather than to the game.
  virtual bool Covers(glm::vec2 position) const = 0;
  virtual void PointerDown(glm::vec2 position) = 0;
};

// The engine's overlays, painted in the order they were added.
class FrameOverlays : public EngineSystem {
 public:
  explicit FrameOverlays(Engine&) {}

  void Add(std::shared_ptr<FrameOverlay> overlay);
  void Paint(Painter& painter, glm::vec2 screen);
  // Hands a press to the topmost overlay that covers it; false when the game should have it.
  bool PointerDown(glm::vec2 position);
  size_t size() const { return overlays_.size(); }

 private:
  std::vector<std::shared_ptr<FrameOverlay>> overlays_;
};

}  // namespace engine
