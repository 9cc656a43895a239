#include "app/WindowRunner.h"

#ifdef QUORRA_WINDOW

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <thread>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverSetup.h"
#include "app/GameHost.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/sdl/FrameOverlays.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/GamepadRumble.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/services/Services.h"

namespace {
constexpr double kMaxFrame = 0.1;  // longer stalls run as one tenth of a second

engine::RendererChoice Renderer(const std::string& name) {
  if (name == "software") return engine::RendererChoice::Software;
  if (name == "accelerated") return engine::RendererChoice::Accelerated;
  return engine::RendererChoice::Auto;
}

// The driver steps the game: fixed 1/60 s frames, each one drawn in the window at once.
// The sound device opened on a thread of its own, handed to the engine on the first frame after
// it is ready.
class AudioOpening {
 public:
  explicit AudioOpening(engine::Engine& engine) : engine_(engine) {
    engine.System<engine::AudioSystem>().ExpectBackend();
    opening_ =
        std::async(std::launch::async, [this] { return engine::MixerAudioBackend::Open(&error_); });
  }
  // Call once a frame.
  void Poll() {
    if (!opening_.valid() ||
        opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return;
    if (auto backend = opening_.get())
      engine_.System<engine::AudioSystem>().HandOver(std::move(backend));
    else
      engine::Debug::LogWarning("Sound is off: " + error_);
  }
  ~AudioOpening() {
    if (opening_.valid()) opening_.wait();
  }

 private:
  engine::Engine& engine_;
  std::string error_;
  std::future<std::unique_ptr<engine::MixerAudioBackend>> opening_;
};

int RunWindowDriver(GameHost& host, engine::GameWindow& window, AudioOpening& audio) {
  host.afterStep = [&host, &window, &audio] {
    audio.Poll();
    window.PollEvents();  // closing the window does not end a driven run; `quit` does
    if (window.minimized()) return;
    window.Render(host.engine());
    window.Present();
  };
  Driver driver(host);
  AddAllCommands(driver, host);
  int code = driver.Run(STDIN_FILENO, STDOUT_FILENO);
  host.afterStep = nullptr;
  return code;
}
}  // namespace

int RunWindow(const AppOptions& options) {
#if defined(__GLIBC__)
  // Big buffers (sound synthesis, bitmaps, frame buffers) get pages of their own that go back
  // to the system when freed; left alone, glibc raises this threshold after the first such
  // free and keeps them in heaps that never shrink. Two heaps for all threads: the sound
  // workers are gone after start-up and the raster workers do not allocate.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
  engine::GameWindow window;
  engine::WindowOptions wo;
  wo.width = options.windowWidth;
  wo.height = options.windowHeight;
  wo.fullscreen = options.fullscreen;
  wo.renderer = Renderer(options.renderer);
  if (!window.Open(wo)) {
    std::fprintf(stderr, "quorra: %s\n", window.error().c_str());
    return kExitRuntimeError;
  }
  GameHost host(options);
  engine::Engine& engine = host.engine();
  auto rumble = std::make_unique<engine::GamepadRumble>();
  rumble->Init();
  engine.System<engine::Services>().SetVibration(std::move(rumble));
  // Opening the sound device can take a tenth of a second and more (SDL tries its drivers in
  // turn): it is opened beside the start-up, and the game's voices move to it once it is there.
  AudioOpening audio(engine);
  if (!host.Boot()) {
    std::fprintf(stderr, "quorra: %s\n", host.startError().c_str());
    return kExitRuntimeError;
  }
  engine::Debug::Log("Drawing with SDL's " + window.rendererName() + " renderer");

  // Minimising the window sends the game to the background, as leaving the app does.
  window.onPauseChanged = [&engine](bool paused) {
    engine.System<engine::Application>().SetPaused(paused);
  };

  // Ads and cards drawn over the game take the presses that land on them.
  window.onPress = [&engine](glm::vec2 screen) {
    const float H = static_cast<float>(engine::Screen::height());
    return engine.System<engine::FrameOverlays>().PointerDown({screen.x, H - screen.y});
  };
  if (options.driver) return RunWindowDriver(host, window, audio);

  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(16667);
  auto last = Clock::now();
  auto next = last + frame;
  bool shotTaken = !options.screenshotAfter;
  while (window.PollEvents()) {
    audio.Poll();
    if (options.runSeconds && engine.clock().unscaledTime >= *options.runSeconds) break;
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine.Step(std::clamp(dt, 0.0, kMaxFrame));
    if (window.minimized()) {  // in the background: the game waits, nothing is drawn
      std::this_thread::sleep_until(next);
      next = std::max(next + frame, Clock::now());
      continue;
    }
    window.Render(engine);
    if (!shotTaken && engine.clock().unscaledTime >= *options.screenshotAfter) {
      shotTaken = true;
      std::string error;
      if (!window.SaveScreenshot(options.screenshotPath, &error)) {
        std::fprintf(stderr, "quorra: cannot write the screenshot %s: %s\n",
                     options.screenshotPath.c_str(), error.c_str());
        return kExitRuntimeError;
      }
      std::fprintf(stderr, "quorra: saved %s\n", options.screenshotPath.c_str());
      if (!options.keepRunning) return kExitDone;
    }
    window.Present();
    // At most 60 frames a second, vsync or not: some drivers report vsync and return at
    // once, which would spin a core.
    std::this_thread::sleep_until(next);
    next = std::max(next + frame, Clock::now());
  }
  return kExitDone;
}

#endif  // QUORRA_WINDOW
