#pragma once

#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace engine {

class Engine;
class FrameRenderer;

// Auto draws with SDL's software renderer (our own rasteriser) unless the machine has a GPU
// render device, and falls back to it when the accelerated renderer turns out to be a
// software OpenGL, which maps ~80 MB of libraries and starts a thread per core only to draw
// on the CPU as well.
enum class RendererChoice { Auto, Software, Accelerated };

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
  RendererChoice renderer = RendererChoice::Auto;
  std::string title = "quorra";
};

// The game's window: a resizable portrait window whose 9:16 view is letterboxed, with the
// mouse and touch fed to the engine's Input in screen pixels, Esc as the back button and F11
// switching full screen.
class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False with error() set when there is no display or no window could be made.
  bool Open(const WindowOptions& options);
  const std::string& error() const { return error_; }

  // Handles pending events; false once the window was asked to close.
  bool PollEvents();
  // Draws the engine's frame (not shown until Present).
  void Render(Engine& engine);
  void Present();
  // A PNG of the frame drawn last: call between Render and Present.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  void ToggleFullscreen();
  bool fullscreen() const;
  bool vsync() const { return vsync_; }
  // Window coordinates to the engine's screen pixels (origin bottom left, 1080×1920 logical).
  glm::vec2 ToScreen(float windowX, float windowY) const;

  // Asked on every press before the engine's Input sees it, with the press in screen pixels
  // (origin bottom left); true keeps the press, its drag and its release from the game.
  std::function<bool(glm::vec2 screen)> onPress;
  // Called for Esc after the back button's handler (if any); the app may add its own.
  std::function<void()> onBack;
  // true when the window is minimised (the game goes to the background), false when it is
  // back.
  std::function<void(bool paused)> onPauseChanged;
  bool minimized() const { return minimized_; }
  // Presses, moves and releases in screen pixels, as the mouse and the first finger give them.
  void PointerDown(glm::vec2 screen);
  void PointerMove(glm::vec2 screen);
  void PointerUp(glm::vec2 screen);

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // SDL's name of the renderer in use ("software", "opengl", …).
  std::string rendererName() const;
  FrameRenderer& frame() { return *frame_; }

 private:
  bool MakeWindow(const WindowOptions& options);
  // Whether a window manager runs that can take the window to full screen; without one (a
  // bare X server) SDL believes the window grew when it did not.
  bool WindowManagerPresent() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  std::string error_;
  bool vsync_ = false;
  bool pressed_ = false;
  bool pressTaken_ = false;  // the press in progress went to onPress
  bool minimized_ = false;
  bool started_ = false;
  // Full screen without a window manager: a borderless window over the whole display, and
  // where the window was before.
  bool coversDisplay_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};
};

}  // namespace engine
