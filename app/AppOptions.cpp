/*
 * Turns the command line into an AppOptions using CLI11, which writes most values straight into
 * the struct. The window size and the screenshot pair first land in local strings and are
 * converted after parsing. A failure at either stage returns an exit code, and the struct may then
 * be partly filled.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{
      "quorra: drag the hero onto the enemy towers' floors and win every fight by arithmetic.\n"
      "Opens a window by default; --headless runs without one (deterministic, fixed 1/60 s frames)."};
  app.get_formatter()->column_width(34);
  // CLI11 keeps references to the bound variables until it parses, so these locals must be
  // declared before the options and live through the parse call.
  std::string window;
  std::vector<std::string> shot;
  app.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time of 1/60 s");
  app.add_flag("--driver", o.driver,
               "Read JSON-line commands on stdin and answer on stdout; with a window, each "
               "stepped frame is drawn in it");
  app.add_option("--seed", o.seed, "Seed of the random generator (default 1)");
  app.add_option("--data-dir", o.dataDir,
                 "Folder for saves and service records (default $XDG_DATA_HOME/quorra)");
  app.add_option("--levels", o.levelsDir,
                 "Play the *.json level files of this folder (sorted by name) instead of the "
                 "authored levels")
      ->check(CLI::ExistingDirectory);
  // Unlike the --levels folder, this path is not checked during parsing.
  app.add_option("--castle", o.castleFile,
                 "Read the castle's rooms from this JSON file instead of data/castle.json");
  app.add_option("--window", window, "Window size as WxH (default 540x960)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  app.add_option("--renderer", o.renderer,
                 "How the window is drawn: auto (default; software unless a GPU is present), "
                 "software or accelerated")
      ->check(CLI::IsMember({"auto", "software", "accelerated"}));
  app.add_flag("--offline", o.offline, "Behave as if no network were reachable");
  app.add_option("--promo-server", o.promoServer,
                 "Base address of the cross-promotion server, such as http://127.0.0.1:8765 "
                 "(default: \"serverUrl\" of data/services.json)");
  // The target is an optional, so an explicit 0 stays distinct from the option not being given.
  app.add_option("--seconds", o.runSeconds,
                 "With --headless and no --driver: run this many game seconds, print the final "
                 "state and exit")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot-after", shot,
                 "Save a PNG of the window after S seconds: --screenshot-after S PATH")
      ->expected(2);
  app.add_option("--show-notification", o.showNotification,
                 "Show a desktop notification and exit: --show-notification TITLE TEXT (what "
                 "the reminders scheduled with the desktop's timers run)")
      ->expected(2);
  app.add_flag("-v,--verbose", o.verbose, "Show the game's log on stderr");
  // CLI11 throws for --help as well as for bad flags. `app.exit` prints the fitting text and
  // returns the code: 0 for help, nonzero for an error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!window.empty()) {
    // The whole string must match, and the limit of five digits keeps std::stoi within range:
    // "540x960" gives 540 and 960, while "5x960" is refused.
    std::smatch m;
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::fprintf(stderr, "--window: expected WxH, such as 540x960, not \"%s\"\n", window.c_str());
      return 2;
    }
    o.windowWidth = std::stoi(m[1]);
    o.windowHeight = std::stoi(m[2]);
  }
  if (!shot.empty()) {
    // `expected(2)` ensures that a non-empty `shot` holds both parts. std::stod throws when no
    // number can be read or it is out of range, and both end with code 2.
    try {
      o.screenshotAfter = std::stod(shot[0]);
    } catch (const std::exception&) {
      std::fprintf(stderr, "--screenshot-after: \"%s\" is not a number of seconds\n",
                   shot[0].c_str());
      return 2;
    }
    o.screenshotPath = shot[1];
  }
  return std::nullopt;
}
