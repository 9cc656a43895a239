#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  bool driver = false;
  uint64_t seed = 1;
  std::string dataDir;    // empty: the default data folder
  std::string levelsDir;  // empty: the authored levels
  std::string castleFile;  // empty: the shipped castle rooms
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  // Which of SDL's renderers draws the window: "auto" (the software one unless a GPU is
  // there to use), "software" or "accelerated".
  std::string renderer = "auto";
  bool offline = false;
  // --show-notification: title and text of a notification to show, then exit.
  std::vector<std::string> showNotification;
  std::string promoServer;  // empty: the promotion server of data/services.json
  std::optional<double> runSeconds;  // headless: game seconds to run, then exit
  std::optional<double> screenshotAfter;
  std::string screenshotPath;
  bool verbose = false;
};

// Parses argv; returns the exit code to stop with (help, bad flags), or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);
