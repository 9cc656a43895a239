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
  std::string dataDir;     // empty: the default data folder
  std::string levelsDir;   // empty: the authored levels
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
  std::string promoServer;           // empty: the promotion server of data/services.json
  std::optional<double> runSeconds;  // seconds to run, then exit
  std::optional<double> screenshotAfter;
  std::string screenshotPath;
  bool keepRunning = false;  // after the screenshot
  bool verbose = false;
};

// Exit codes: the run did what was asked, it failed at run time (no display, unreadable saves, a
// screenshot not written), or the command line was wrong.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRuntimeError = 1;
inline constexpr int kExitUsage = 2;

// Longest run --seconds and --screenshot-after accept: a day.
inline constexpr double kMaxRunSeconds = 86400.0;

// Parses argv; returns the exit code to stop with (--help: 0, bad usage: 2, with a message
// on stderr saying what to do), or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);
