/*
 * Steps a booted game without drawing it. With a run length it steps a fixed number of frames back
 * to back and prints one state reply; without one it paces frames by the steady clock until a
 * signal sets the shared flag.
 */
#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/Driver.h"
#include "app/DriverSetup.h"
#include "app/GameHost.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }
}  // namespace

int RunHeadless(GameHost& host) {
  const AppOptions& o = host.options();
  if (o.runSeconds) {
    // Rounded, not truncated, so 0.5 s is 30 frames even if the division lands just below.
    long frames = std::lround(*o.runSeconds / GameHost::kFrameTime);
    for (long i = 0; i < frames; ++i) host.Step();
    Driver driver(host);
    AddAllCommands(driver, host);
    std::cout << driver.Handle(R"({"cmd":"state"})") << std::endl;
    return 0;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::fprintf(stderr, "quorra: running headless at 60 frames per second; Ctrl-C stops.\n");
  auto next = std::chrono::steady_clock::now();
  const auto frame = std::chrono::microseconds(16667);
  while (!interrupted) {
    host.Step();
    // Counted from the last deadline, not from now, so a late frame is caught up by shorter
    // sleeps.
    next += frame;
    std::this_thread::sleep_until(next);
  }
  std::fprintf(stderr, "quorra: stopped after %lld frames.\n",
               static_cast<long long>(host.engine().clock().frameCount));
  return 0;
}
