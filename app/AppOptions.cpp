#include "app/AppOptions.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include <CLI/CLI.hpp>

namespace {

constexpr const char* kSeeHelp = "Run 'quorra --help' to see every option.";

int Usage(const std::string& message) {
  std::fprintf(stderr, "quorra: %s\n%s\n", message.c_str(), kSeeHelp);
  return kExitUsage;
}

// Option values named as the README names them ("--screenshot-after S PATH", not "TEXT x 2").
class Formatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* opt) const override {
    if (opt->get_name() == "--screenshot-after") return " S PATH";
    if (opt->get_name() == "--show-notification") return " TITLE TEXT";
    return CLI::Formatter::make_option_opts(opt);
  }
};

// A number of seconds from 0 to a day, or why not.
std::optional<double> Seconds(const std::string& text, std::string& why) {
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    if (used == text.size() && std::isfinite(v) && v >= 0.0 && v <= kMaxRunSeconds) return v;
  } catch (const std::exception&) {
  }
  why = "expected a number of seconds from 0 to 86400, not \"" + text + "\"";
  return std::nullopt;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{
      "quorra: drag the hero onto the enemy towers' floors and win every fight by arithmetic.\n"
      "Opens a window by default; --headless runs without one (deterministic, fixed 1/60 s "
      "frames).\n"
      "Exit codes: 0 done, 1 a run-time error (no display, unreadable saves, a failed "
      "screenshot), 2 a wrong command line."};
  app.formatter(std::make_shared<Formatter>());
  app.get_formatter()->column_width(34);
  std::string window, seconds;
  std::vector<std::string> shot;
  app.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time of 1/60 s");
  app.add_flag("--driver", o.driver,
               "Read JSON-line commands on stdin and answer on stdout; with a window, each "
               "stepped frame is drawn in it");
  app.add_option("--seed", o.seed, "Seed of the random generator (default 1)")->type_name("N");
  app.add_option("--data-dir", o.dataDir,
                 "Folder for saves and service records (default $XDG_DATA_HOME/quorra)")
      ->type_name("DIR");
  app.add_option("--levels", o.levelsDir,
                 "Play the *.json level files of this folder (sorted by name) instead of the "
                 "authored levels")
      ->type_name("DIR");
  app.add_option("--castle", o.castleFile,
                 "Read the castle's rooms from this JSON file instead of data/castle.json")
      ->type_name("FILE");
  app.add_option("--window", window, "Window size as WxH (default 540x960)")->type_name("WxH");
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  app.add_option("--renderer", o.renderer,
                 "How the window is drawn: auto (default; software unless a GPU is present), "
                 "software or accelerated")
      ->check(CLI::IsMember({"auto", "software", "accelerated"}))
      ->type_name("R");
  app.add_flag("--offline", o.offline, "Behave as if no network were reachable");
  app.add_option("--promo-server", o.promoServer,
                 "Base address of the cross-promotion server, such as http://127.0.0.1:8765 "
                 "(default: \"serverUrl\" of data/services.json)")
      ->type_name("URL");
  app.add_option("--seconds", seconds,
                 "Run this many seconds (0 to 86400), then exit; headless, print the final "
                 "state first. Not with --driver")
      ->type_name("S");
  app.add_option("--screenshot-after", shot,
                 "Save a PNG after S seconds, then exit (with --keep-running, play on): "
                 "--screenshot-after S PATH")
      ->expected(2);
  app.add_flag("--keep-running", o.keepRunning,
               "After --screenshot-after has written its picture, go on playing");
  app.add_option("--show-notification", o.showNotification,
                 "Show a desktop notification and exit: --show-notification TITLE TEXT (what "
                 "the reminders scheduled with the desktop's timers run)")
      ->expected(2);
  app.add_flag("-v,--verbose", o.verbose, "Show the game's log on stderr");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Usage(e.what());
  }
  std::error_code ec;
  if (!o.levelsDir.empty() && !std::filesystem::is_directory(o.levelsDir, ec))
    return Usage("--levels: \"" + o.levelsDir + "\" is not a folder of level files");
  if (!window.empty()) {
    std::smatch m;
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
      return Usage("--window: expected WxH, such as 540x960, not \"" + window + "\"");
    o.windowWidth = std::stoi(m[1]);
    o.windowHeight = std::stoi(m[2]);
  }
  std::string why;
  if (!seconds.empty()) {
    o.runSeconds = Seconds(seconds, why);
    if (!o.runSeconds) return Usage("--seconds: " + why);
    if (o.driver) return Usage("--seconds: the driver decides how long a run lasts; drop one");
  }
  if (!shot.empty()) {
    o.screenshotAfter = Seconds(shot[0], why);
    if (!o.screenshotAfter) return Usage("--screenshot-after: " + why);
    o.screenshotPath = shot[1];
    if (o.screenshotPath.size() < 5 ||
        o.screenshotPath.compare(o.screenshotPath.size() - 4, 4, ".png") != 0)
      return Usage("--screenshot-after: the picture is a PNG; name a .png file, not \"" +
                   o.screenshotPath + "\"");
    if (o.driver)
      return Usage("--screenshot-after: with --driver, send {\"cmd\":\"screenshot\",\"path\":P}");
  }
  if (o.keepRunning && !o.screenshotAfter)
    return Usage("--keep-running goes with --screenshot-after");
  return std::nullopt;
}
