#include <cstdio>
#include <iostream>

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
  AppOptions options;
  if (auto code = ParseOptions(argc, argv, options)) return *code;

  if (!options.headless) {
    std::fprintf(stderr,
                 "quorra: the window front end is not built yet; running headless instead.\n");
    options.headless = true;
  }
  GameHost host(options);
  if (!host.Boot()) {
    std::fprintf(stderr, "quorra: %s\n", host.startError().c_str());
    return 1;
  }
  if (options.driver) {
    std::ios::sync_with_stdio(false);
    Driver driver(host);
    return driver.Run(std::cin, std::cout);
  }
  return RunHeadless(host);
}
