/*
 * Opens a window with a GPU or a software renderer, turns SDL's events into presses, back actions
 * and pause changes, and draws frames through a FrameRenderer. Drawing and coordinate mapping use
 * the window and renderer unchecked, so Open must have succeeded first. Mouse and touch positions
 * both pass through ToScreen, which shares the drawing's letterbox, and then through PointerDown,
 * PointerMove and PointerUp, where onPress can claim a whole press.
 */
#include "platform/sdl/GameWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL_image.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include "platform/core/BackButton.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteNames.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Input.h"

namespace engine {

namespace {
// A variable that is set but empty counts as not set.
bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// A kernel render device: without one any OpenGL is Mesa's CPU rasteriser. (Display-only
// devices, as virtual machines have, expose a card node but no render node.)
bool GpuPresent() {
  std::error_code ec;
  // With the error code, a missing /dev/dri yields an empty range instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().starts_with("renderD")) return true;
  // The NVIDIA driver's control device counts as a GPU even when no render node was found.
  return std::filesystem::exists("/dev/nvidiactl", ec);
}

// The window's own pixels, never a GL context behind them: OpenGL is not even loaded.
void UseSoftwareHints() {
  // The hints take effect when video and the renderer are created, so this has to run before
  // SDL_InitSubSystem.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// An OpenGL renderer whose GL draws on the CPU (llvmpipe, softpipe, swrast).
bool SoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Comparing six characters also matches SDL's "opengles" and "opengles2" renderers.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  // Fetched through SDL, so the program needs no link to GL. The call answers for the current
  // context, which is why the check directly follows the renderer's creation.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, cpu)) return true;
  return false;
}
}  // namespace

GameWindow::GameWindow() = default;

// Goes from the inside out: the frame's caches hold textures of the renderer, and the renderer
// draws into the window. Video is shut down only if Open started it.
GameWindow::~GameWindow() {
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (started_) {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool GameWindow::MakeWindow(const WindowOptions& o) {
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
  // The surface borrows the bitmap's pixels, so the icon must outlive it; SDL copies them for the
  // window, and the surface can be freed at once.
  if (SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                             icon.width * 4, SDL_PIXELFORMAT_ABGR8888)) {
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }
  return true;
}

bool GameWindow::Open(const WindowOptions& o) {
  // A driver named by hand may need no display, so SDL_VIDEODRIVER alone passes this check.
  if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    error_ = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless";
    return false;
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  const bool tryGpu = o.renderer == RendererChoice::Accelerated ||
                      (o.renderer == RendererChoice::Auto && GpuPresent());
  if (tryGpu) {
    // Drops what UseSoftwareHints may have set during an earlier Open in the same process.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  } else {
    UseSoftwareHints();
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot open the display: ") + SDL_GetError() + "; run with --headless";
    return false;
  }
  // From here on the destructor has a video subsystem to shut down, even if a later step fails.
  started_ = true;
  IMG_Init(IMG_INIT_PNG);
  if (!MakeWindow(o)) return false;
  if (tryGpu) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // Only Auto gives up a software OpenGL; an explicit Accelerated keeps whatever renderer SDL
    // made.
    if (renderer_ && o.renderer == RendererChoice::Auto && SoftwareGl(renderer_)) {
      // GL stays loaded, with a thread per core, while the display connection that opened
      // it is open: start the video again without it.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      // Must come before video starts again, or the new window could load OpenGL once more.
      UseSoftwareHints();
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Video is already shut down here, so the destructor must not quit it a second time.
        started_ = false;
        error_ = std::string("cannot open the display again: ") + SDL_GetError();
        return false;
      }
      if (!MakeWindow(o)) return false;
    }
  }
  // Reached without a renderer when the GPU was not tried, when creating the accelerated one
  // failed, or when a software OpenGL was just discarded.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  // Records what the renderer reports, which can differ from the vsync that was asked for.
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  frame_ = std::make_unique<FrameRenderer>(renderer_);
  // A sprite is painted the first time it shows at a size, which can take longer than a frame:
  // the window never waits for a painting, and starts with every sprite painted small.
  frame_->backend().textures().SetPaintAhead(true);
  TextureCache::PrepareEverySprite();
  return true;
}

std::string GameWindow::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
  return info.name;
}

// Goes from window units to output pixels, which differ on high-DPI displays, then out of the
// letterbox, and last flips y. In a 540×960 window with a 1080×1920 output and screen, (135, 240)
// becomes pixel (270, 480) at scale 1 and returns (270, 1440).
glm::vec2 GameWindow::ToScreen(float wx, float wy) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  float scale = 1.0f;
  SDL_Rect vp = FrameRenderer::Letterbox(ow, oh, scale);
  float px = wx * ow / std::max(1, ww), py = wy * oh / std::max(1, wh);
  float x = (px - vp.x) / scale, yTop = (py - vp.y) / scale;
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  // A point on the bars lands on the nearest edge of the view.
  x = std::clamp(x, 0.0f, W);
  yTop = std::clamp(yTop, 0.0f, H);
  return {x, H - yTop};
}

// Drains the whole queue even after a quit event, so events queued behind it are still handled.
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
        // Compared with the state before, so that hiding an already minimised window does not
        // report a second pause.
        if (was != minimized_ && onPauseChanged) onPauseChanged(minimized_);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes up from touches are skipped, since the finger events below
        // already deliver them.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          pressed_ = true;
          PointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        // Moves are passed on without a button held as well, so Input also sees hovering.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          PointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so PointerUp is not called for a button
        // that went down elsewhere.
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
      case SDL_CONTROLLERDEVICEADDED:
        // Opened so that its buttons send events; SDL keeps one handle per device.
        SDL_GameControllerOpen(e.cdevice.which);
        break;
      // On removal SDL gives an instance id, not the device index it gives on adding, hence the
      // lookup of the open handle.
      case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
          SDL_GameControllerClose(c);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {  // a gamepad's back
          BackButton::Press();
          if (onBack) onBack();
        }
        break;
      case SDL_KEYDOWN:
        // Holding Esc is one back press, and holding F11 does not keep switching the mode.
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
  // The decision made here holds until the release, so a press is never split between onPress and
  // Input. Without a handler the press goes to the game.
  pressTaken_ = onPress && onPress(screen);
  if (!pressTaken_) Input::PointerDown(screen);
}

void GameWindow::PointerMove(glm::vec2 screen) {
  if (!pressTaken_) Input::PointerMove(screen);
}

void GameWindow::PointerUp(glm::vec2 screen) {
  if (!pressTaken_) Input::PointerUp(screen);
  // Cleared only after the test above; otherwise later hover moves would stay hidden from Input.
  pressTaken_ = false;
}

void GameWindow::Render(Engine& engine) { frame_->Render(engine); }

void GameWindow::Present() { SDL_RenderPresent(renderer_); }

bool GameWindow::SaveScreenshot(const std::string& path, std::string* error) {
  return SaveRendererPng(renderer_, path, error);
}

void GameWindow::ToggleFullscreen() {
  // Tested first because fullscreen() is true in this state too, and SDL would be asked to leave a
  // full screen it never entered.
  if (coversDisplay_) {
    coversDisplay_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  // Full screen entered through SDL is also left through SDL, even if the window manager has gone
  // since.
  if (fullscreen() || WindowManagerPresent()) {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Nobody would answer SDL's full-screen request, yet SDL would size its drawing and its
  // pointer mapping for the display: cover the display with the window itself instead.
  SDL_Rect display{0, 0, 0, 0};
  // A failed display index (negative) falls back to the first display. If the bounds are unknown,
  // nothing has been changed yet.
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  // The place and size must be read before the window is moved, as they are what the next toggle
  // restores.
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  coversDisplay_ = true;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

bool GameWindow::fullscreen() const {
  // SDL's flags know nothing of the borderless cover, so it is tracked separately.
  return coversDisplay_ || (SDL_GetWindowFlags(window_) &
                            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool GameWindow::WindowManagerPresent() const {
  SDL_SysWMinfo info;
  // SDL requires the caller's version in the struct before it fills in the rest.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info)) return true;  // not ours to judge: let SDL try
#if defined(SDL_VIDEO_DRIVER_X11)
  // The test below is specific to X11; on other systems SDL's own request is used.
  if (info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // With True the atom is only looked up, not created: None means nobody on this X server has ever
  // named it, so no window manager has announced itself.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A window manager that follows the EWMH convention stores one window id in this property of the
  // root window. A missing property comes back with another type and a count of zero.
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool present = status == Success && type == XA_WINDOW && count == 1;
  // Xlib may allocate a buffer even when the property holds nothing, so it is freed whatever the
  // answer was.
  if (data) XFree(data);
  return present;
#else
  return true;
#endif
}

}  // namespace engine
