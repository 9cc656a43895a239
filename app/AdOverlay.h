#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/sdl/FrameOverlays.h"

namespace engine {
class Engine;
}
class LocalAdNetwork;
struct FullScreenAd;
struct AdViewState;

// The local ad network's ads as the player sees them: a full-screen card for a made-up game of
// ours with its countdown and, once the ad may be closed, a close button; banners and medium
// rectangles where the game placed them. A press on the close button closes the ad, anywhere
// else on the card counts as a click; presses on banners stay with the ad.
class AdOverlay : public engine::FrameOverlay {
 public:
  explicit AdOverlay(engine::Engine& engine) : engine_(engine) {}

  void Paint(engine::Painter& painter, glm::vec2 screen) override;
  bool Covers(glm::vec2 position) const override;
  void PointerDown(glm::vec2 position) override;

  // Laid out on the 1080×1920 screen, origin top left.
  static constexpr glm::vec2 kCloseCenter{950.0f, 250.0f};
  static constexpr float kCloseRadius = 56.0f;
  // Where a shown view sits: min and max corners.
  static void ViewRect(const AdViewState& view, glm::vec2& min, glm::vec2& max);

 private:
  LocalAdNetwork* Network() const;

  engine::Engine& engine_;
};

// Adds the ad overlay to the engine's frame overlays.
void InstallAdOverlay(engine::Engine& engine);
