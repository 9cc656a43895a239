/*
 * Builds a frame as two draw lists, one for the cameras' worlds and one for the UI with the
 * overlays on top, and has the backend draw both between Begin and End. The letterbox comes first,
 * because its scale sets the painters' pixel size, the cameras' views and the backend's mapping
 * alike. Both lists are kept as members and refilled by each Render.
 */
#include "platform/sdl/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Painter.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderView.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/FrameOverlays.h"
#include "platform/sdl/UiCanvasPainter.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, DrawListRenderer::Mode mode)
    : renderer_(renderer), backend_(renderer, mode) {}

// An output of 1920×1080 for a 1080×1920 screen gives a scale of min(1.78, 0.5625) = 0.5625, a
// view of 608×1080 and bars 656 pixels wide on either side.
SDL_Rect FrameRenderer::Letterbox(int ow, int oh, float& scale) {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // The floor keeps the scale above zero for an output without area; Render and
  // GameWindow::ToScreen divide by it.
  scale = std::max(1e-3f, std::min(ow / sw, oh / sh));
  int w = static_cast<int>(std::lround(sw * scale)), h = static_cast<int>(std::lround(sh * scale));
  return SDL_Rect{(ow - w) / 2, (oh - h) / 2, w, h};
}

void FrameRenderer::Render(Engine& engine) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  viewport_ = Letterbox(ow, oh, scale_);
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));

  // Bars around the 9:16 view (none when the view fills the output).
  if (viewport_.w < ow || viewport_.h < oh) {
    glm::u8vec4 bar = color::ToRgba8(color::Darker(palette::kInk, 0.4f));
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(renderer_);
  }

  // Our rasteriser fills discs and capsules whole; geometry calls take them as triangles.
  world_.acceptsRounds = ui_.acceptsRounds = backend_.cpu();
  world_.Clear();
  Painter painter(world_, 1.0f / scale_);
  renderersDrawn_ = 0;
  std::vector<Camera*> cameras = Camera::allCameras();
  // Only the first camera lays down a background, made opaque whatever its alpha; later cameras
  // draw over what is there.
  bool first = true;
  for (Camera* cam : cameras) {
    if (first) {
      glm::vec4 bg = cam->backgroundColor();
      painter.FillRect({0, 0}, screen, glm::vec4(glm::vec3(bg), 1.0f));
      first = false;
    }
    RenderView view;
    view.view = cam->worldToCameraMatrix();
    view.projection = cam->projectionMatrix();
    view.screenSize = screen;
    view.pixelScale = scale_;
    view.cullingMask = cam->cullingMask();
    renderersDrawn_ += SceneRenderer::DrawWorld(engine, view, painter);
  }
  // Still true only when there was no camera at all.
  if (first) painter.FillRectGradient({0, 0}, screen, palette::kSkyTop, palette::kSkyBottom);

  ui_.Clear();
  Painter uiPainter(ui_, 1.0f / scale_);
  UiCanvasPainter::Paint(UiDrawList::Build(), uiPainter, screen.y);
  if (FrameOverlays* overlays = engine.FindSystem<FrameOverlays>())
    overlays->Paint(uiPainter, screen);

  backend_.Begin(viewport_, scale_);
  backend_.Render(world_);
  backend_.Render(ui_);
  backend_.End();
}

}  // namespace engine
