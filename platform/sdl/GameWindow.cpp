#include "platform/sdl/GameWindow.h"

#include <cstdlib>

#include <SDL_image.h>

#include "platform/core/BackButton.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteNames.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Input.h"

namespace engine {

namespace {
bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (started_) {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool GameWindow::Open(const WindowOptions& o) {
  if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    error_ = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless";
    return false;
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot open the display: ") + SDL_GetError() + "; run with --headless";
    return false;
  }
  started_ = true;
  IMG_Init(IMG_INIT_PNG);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(90, o.width), std::max(160, o.height), flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError() + "; run with --headless";
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 90, 160);
  // The window's icon is painted like every other sprite.
  Bitmap icon = SpriteLibrary::Rasterize(sprites::kCastle, 0.5f);
  if (SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                             icon.width * 4, SDL_PIXELFORMAT_ABGR8888)) {
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  frame_ = std::make_unique<FrameRenderer>(renderer_);
  return true;
}

glm::vec2 GameWindow::ToScreen(float wx, float wy) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  float scale = 1.0f;
  SDL_Rect vp = FrameRenderer::Letterbox(ow, oh, scale);
  float px = wx * ow / std::max(1, ww), py = wy * oh / std::max(1, wh);
  float x = (px - vp.x) / scale, yTop = (py - vp.y) / scale;
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  x = std::clamp(x, 0.0f, W);
  yTop = std::clamp(yTop, 0.0f, H);
  return {x, H - yTop};
}

bool GameWindow::PollEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT: {
        bool was = minimized_;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          minimized_ = true;
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          minimized_ = false;
        if (was != minimized_ && onPauseChanged) onPauseChanged(minimized_);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          pressed_ = true;
          PointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          PointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && pressed_) {
          pressed_ = false;
          PointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger is the pointer; touch positions are fractions of the window.
        if (e.tfinger.fingerId != 0 && SDL_GetNumTouchFingers(e.tfinger.touchId) > 1) break;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        glm::vec2 p = ToScreen(e.tfinger.x * ww, e.tfinger.y * wh);
        if (e.type == SDL_FINGERDOWN)
          PointerDown(p);
        else if (e.type == SDL_FINGERMOTION)
          PointerMove(p);
        else
          PointerUp(p);
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          BackButton::Press();
          if (onBack) onBack();
        } else if (e.key.keysym.sym == SDLK_F11) {
          ToggleFullscreen();
        }
        break;
      default:
        break;
    }
  }
  return open;
}

void GameWindow::PointerDown(glm::vec2 screen) {
  pressTaken_ = onPress && onPress(screen);
  if (!pressTaken_) Input::PointerDown(screen);
}

void GameWindow::PointerMove(glm::vec2 screen) {
  if (!pressTaken_) Input::PointerMove(screen);
}

void GameWindow::PointerUp(glm::vec2 screen) {
  if (!pressTaken_) Input::PointerUp(screen);
  pressTaken_ = false;
}

void GameWindow::Render(Engine& engine) { frame_->Render(engine); }

void GameWindow::Present() { SDL_RenderPresent(renderer_); }

bool GameWindow::SaveScreenshot(const std::string& path, std::string* error) {
  return SaveRendererPng(renderer_, path, error);
}

void GameWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GameWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
         0;
}

}  // namespace engine
