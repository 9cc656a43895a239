/*
 * Parses the options and picks one way to run: show a single notification and exit, open the
 * window, serve the driver over standard input and output, or run headless. Each path's result
 * becomes the process exit code.
 */
#include <cstdio>
#include <iostream>
#include <unistd.h>

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverSetup.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "platform/services/LibnotifyPresenter.h"

int main(int argc, char** argv) {
  AppOptions options;
  if (auto code = ParseOptions(argc, argv, options)) return *code;
  // Entries 0 and 1 are both read, so a non-empty list must hold at least two.
  if (!options.showNotification.empty()) {
    std::string error;
    if (engine::LibnotifyPresenter().Show(options.showNotification[0], options.showNotification[1],
                                          "", error))
      return kExitDone;
    std::fprintf(stderr, "quorra: %s\n", error.c_str());
    return kExitRuntimeError;
  }

#ifdef QUORRA_WINDOW
  // Returns before the host below is built, because RunWindow creates and boots its own.
  if (!options.headless) return RunWindow(options);
#else
  if (!options.headless) {
    std::fprintf(stderr, "quorra: built without the window front end; running headless.\n");
    options.headless = true;
  }
#endif
  GameHost host(options);
  if (!host.Boot()) {
    std::fprintf(stderr, "quorra: %s\n", host.startError().c_str());
    return kExitRuntimeError;
  }
  if (options.driver) {
    Driver driver(host);
    AddAllCommands(driver, host);
    return driver.Run(STDIN_FILENO, STDOUT_FILENO);
  }
  return RunHeadless(host);
}
