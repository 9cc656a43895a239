/*
 * Steps the host in up to three stages: an optional screenshot after a set time, then either a
 * timed run that prints one state answer or an open-ended loop that a signal ends. The first two
 * step without sleeping; only the last is paced to real time.
 */
#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/Driver.h"
#include "app/DriverSetup.h"
#include "app/GameHost.h"

#ifdef QUORRA_WINDOW
#include "platform/sdl/Screenshot.h"
#endif

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }
}  // namespace

int RunHeadless(GameHost& host) {
  const AppOptions& o = host.options();
  if (o.screenshotAfter) {
    // Game time becomes whole frames, rounded to the nearest: 0.5 s at 1/60 s a frame is 30 steps.
    long frames = std::lround(*o.screenshotAfter / GameHost::kFrameTime);
    for (long i = 0; i < frames; ++i) host.Step();
#ifdef QUORRA_WINDOW
    std::string error;
    if (!engine::SaveFramePng(host.engine(), o.screenshotPath, 540, 960, &error)) {
      std::fprintf(stderr, "quorra: cannot write the screenshot %s: %s\n", o.screenshotPath.c_str(),
                   error.c_str());
      return kExitRuntimeError;
    }
    std::fprintf(stderr, "quorra: saved %s\n", o.screenshotPath.c_str());
#else
    std::fprintf(stderr, "quorra: built without the window front end, so no screenshots\n");
    return kExitRuntimeError;
#endif
    if (!o.keepRunning && !o.runSeconds) return kExitDone;
  }
  if (o.runSeconds) {
    // Counted from the start, a screenshot's frames included.
    const long frames = std::lround(*o.runSeconds / GameHost::kFrameTime);
    while (host.engine().clock().frameCount < frames) host.Step();
    Driver driver(host);
    AddAllCommands(driver, host);
    std::cout << driver.Handle(R"({"cmd":"state"})") << std::endl;
    return kExitDone;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::fprintf(stderr, "quorra: running headless at 60 frames per second; Ctrl-C stops.\n");
  auto next = std::chrono::steady_clock::now();
  const auto frame = std::chrono::microseconds(16667);
  while (!interrupted) {
    host.Step();
    // The deadline moves on from the previous deadline, not from the current time, so after a slow
    // frame the next sleeps shorten or vanish until the loop has caught up.
    next += frame;
    std::this_thread::sleep_until(next);
  }
  std::fprintf(stderr, "quorra: stopped after %lld frames.\n",
               static_cast<long long>(host.engine().clock().frameCount));
  return kExitDone;
}
