#pragma once

#include <vector>

#include <SDL.h>

#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace engine {

class DrawList;

// Rasterises DrawLists with an SDL renderer: meshes through SDL_RenderGeometryRaw (one call
// per command), text through the text cache. Logical pixels map to the output through a
// viewport (the letterbox) and one scale.
class DrawListRenderer {
 public:
  explicit DrawListRenderer(SDL_Renderer* renderer);

  // `viewport` in output pixels; `scale` output pixels per logical pixel.
  void Render(const DrawList& list, SDL_Rect viewport, float scale);
  void EndFrame() { text_.EndFrame(); }

  TextCache& text() { return text_; }
  TextureCache& textures() { return textures_; }
  int lastGeometryCalls() const { return geometryCalls_; }

 private:
  void DrawText(const DrawList& list, int index, SDL_Rect viewport, float scale);

  SDL_Renderer* renderer_;
  TextCache text_;
  TextureCache textures_;
  std::vector<float> xy_;
  int geometryCalls_ = 0;
};

}  // namespace engine
