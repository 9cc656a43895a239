#pragma once

#include <SDL.h>

#include "platform/render/DrawList.h"
#include "platform/sdl/DrawListRenderer.h"

namespace engine {

class Engine;

// Draws one frame of an engine into an SDL renderer: the letterboxed 9:16 view, each
// camera's world (background colour, then every renderer through its projection), then
// every UI canvas and the engine's FrameOverlays. Nothing is presented, so a screenshot can
// be read afterwards.
class FrameRenderer {
 public:
  explicit FrameRenderer(SDL_Renderer* renderer,
                         DrawListRenderer::Mode mode = DrawListRenderer::Mode::Auto);

  void Render(Engine& engine);

  // Where the logical screen sits in the output, and output pixels per logical pixel.
  static SDL_Rect Letterbox(int outputWidth, int outputHeight, float& scale);
  SDL_Rect viewport() const { return viewport_; }
  float scale() const { return scale_; }

  const DrawList& worldList() const { return world_; }
  const DrawList& uiList() const { return ui_; }
  int renderersDrawn() const { return renderersDrawn_; }
  DrawListRenderer& backend() { return backend_; }

 private:
  SDL_Renderer* renderer_;
  DrawListRenderer backend_;
  DrawList world_;
  DrawList ui_;
  SDL_Rect viewport_{0, 0, 0, 0};
  float scale_ = 1.0f;
  int renderersDrawn_ = 0;
};

}  // namespace engine
