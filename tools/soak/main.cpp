// A bot that plays levels through the driver, as a restless player would: drops on the first
// floor or a random one, taps the buttons of every open screen now and then, switches the ad
// network's mode and closes ads. Meant to run on the sanitizer build, where any fault ends the
// game; after every answer it checks that the game is alive and that its invariants hold:
// gold is never negative, the level never goes back, and no more rewards are paid than
// rewarded videos were shown. A "level" is one attempt: until the level counter moves on or
// 600 bot moves have passed.
//
//   soak --binary build-asan/quorra [--levels 100] [--seed 1] [--levels-dir DIR]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/driver_client/DriverChild.h"

namespace fs = std::filesystem;
using Json = DriverChild::Json;

namespace {

const std::map<std::string, std::vector<std::string>> kButtons = {
    {"UiMainLobby",
     {"btnPlay", "btnPlay", "btnPlay", "btnSetting", "btnSkin", "btnLuckySpin", "btnGift",
      "btnUpgrade"}},
    {"UiPickingWeapon", {"btnNoThanks", "btnWeapon1", "btnWeapon2"}},
    {"UiIngame", {"btnX2", "btnRestart", "btnSkip", "btnHome"}},
    {"UiWin", {"btnCollectGold", "btnX3Coin"}},
    {"UiLose", {"btnRetry", "btnSkipLevel", "btnHome"}},
    {"UiBonusLevel", {"btnSkip", "btnWatchVideo"}},
    {"UISetting", {"btnMusic", "btnSound", "btnVibrate", "btnBack", "btnBack"}},
    {"PopupRateGame", {"btnConfirm", "btnNoThanks"}},
    {"PopupDialogCanvas", {"btnClose"}},
};

struct Soak {
  DriverChild& game;
  std::mt19937_64& rng;
  long faults = 0;
  int lastLevel = 0;
  long rewards = 0, videos = 0;

  bool Chance(int percent) { return static_cast<int>(rng() % 100) < percent; }

  void Fault(const std::string& what) {
    ++faults;
    std::fprintf(stderr, "soak: %s\n", what.c_str());
  }

  // Every answer must be JSON; the state is checked against the invariants.
  Json State() {
    Json s = game.Cmd("state");
    if (!s.is_object() || s["ok"] != true) {
      Fault("the game stopped answering (state: " + s.dump() + ")");
      return nullptr;
    }
    if (s["gold"].is_number() && s["gold"].get<long>() < 0)
      Fault("gold went negative: " + s["gold"].dump());
    if (s["displayLevel"].is_number()) {
      int level = s["displayLevel"].get<int>();
      if (level < lastLevel)
        Fault("the level went back from " + std::to_string(lastLevel) + " to " +
              std::to_string(level));
      lastLevel = std::max(lastLevel, level);
    }
    return s;
  }

  void CountAdEvents() {
    Json e = game.Cmd("events");
    if (!e.is_object()) return;
    for (const Json& event : e["events"]) {
      const std::string name = event["name"].get<std::string>();
      if (name == "ad_received_reward") ++rewards;
      if (name == "ad_displayed" && event["params"].dump().find("Rewarded") != std::string::npos)
        ++videos;
    }
  }

  void TapSomething(const Json& s) {
    std::vector<std::string> open;
    for (const Json& screen : s["screens"])
      if (kButtons.count(screen.get<std::string>())) open.push_back(screen.get<std::string>());
    if (open.empty()) return;
    const std::string& screen = open[rng() % open.size()];
    const auto& buttons = kButtons.at(screen);
    const std::string& button = buttons[rng() % buttons.size()];
    game.Cmd("tap", {{"screen", screen}, {"button", button}});
  }

  // One level: from wherever the game is to the next end screen (or a time limit).
  void PlayLevel() {
    const int startLevel = lastLevel;
    for (int tick = 0; tick < 600; ++tick) {
      Json s = State();
      if (s.is_null()) return;
      if (s["adShowing"].is_object()) {
        if (s["adShowing"]["canClose"] == true) game.Cmd("ads", {{"close", true}});
      } else if (s["hero"].is_object() && s["hero"]["controllable"] == true &&
                 s["gameState"] == "IN_GAME" && Chance(70)) {
        int floors = 1;
        if (s["towers"].is_array() && !s["towers"].empty())
          floors = std::max<int>(1, static_cast<int>(s["towers"][0]["floors"].size()));
        int floor = Chance(60) ? 0 : static_cast<int>(rng() % static_cast<uint64_t>(floors));
        game.Cmd("drop", {{"floor", floor}, {"player", Chance(5)}});
      } else if (Chance(35)) {
        TapSomething(s);
      }
      if (Chance(2)) {
        const char* modes[] = {"fill", "nofill", "flaky", "fill", "offline", "online"};
        game.Cmd("ads", {{"mode", modes[rng() % 6]}});
      }
      if (Chance(1)) game.Cmd("loadLevel");
      game.Cmd("step", {{"seconds", 0.1 + 0.1 * static_cast<double>(rng() % 5)}});
      if (tick % 20 == 0) CountAdEvents();
      if (lastLevel > startLevel) break;
    }
    CountAdEvents();
    if (rewards > videos && videos > 0)
      Fault("more rewards (" + std::to_string(rewards) + ") than rewarded videos shown (" +
            std::to_string(videos) + ")");
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays levels through the driver and checks the game's invariants"};
  std::string binary = "build-asan/quorra";
  std::string levelsDir;
  int levels = 100;
  int perProcess = 50;
  uint64_t seed = 1;
  app.add_option("--binary", binary, "The game binary (default build-asan/quorra)");
  app.add_option("--levels", levels, "Levels to play (default 100)");
  app.add_option("--per-process", perProcess, "Levels before the game is restarted (default 50)");
  app.add_option("--seed", seed, "Seed of the bot's choices and the game's (default 1)");
  app.add_option("--levels-dir", levelsDir, "Level folder for the game (default: the authored)");
  CLI11_PARSE(app, argc, argv);

  std::string tmpl = (fs::temp_directory_path() / "quorra-soak-XXXXXX").string();
  const fs::path dir = mkdtemp(tmpl.data());
  std::mt19937_64 rng(seed);
  long faults = 0, played = 0, rewards = 0, videos = 0;
  int lastLevel = 0;
  while (played < levels) {
    std::vector<std::string> args = {"--data-dir", dir.string(), "--seed",
                                     std::to_string(seed + static_cast<uint64_t>(played))};
    if (!levelsDir.empty()) args.insert(args.end(), {"--levels", levelsDir});
    DriverChild game(binary, args);
    Soak soak{game, rng};
    soak.lastLevel = lastLevel;
    game.Cmd("step", {{"seconds", 6.0}});
    for (int i = 0; i < perProcess && played < levels; ++i, ++played) {
      soak.PlayLevel();
      if (soak.faults > 0 && soak.State().is_null()) break;
      if ((played + 1) % 25 == 0)
        std::printf("soak: %ld levels, level %d, %ld faults\n", played + 1, soak.lastLevel,
                    faults + soak.faults);
      std::fflush(stdout);
    }
    Json quit = game.Cmd("quit");
    int status = game.Wait();
    if (quit.is_null() || status != 0)
      soak.Fault("the game did not quit cleanly (status " + std::to_string(status) + ")");
    faults += soak.faults;
    rewards += soak.rewards;
    videos += soak.videos;
    lastLevel = soak.lastLevel;
    if (soak.faults > 0) break;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::printf("soak: %ld levels played, reached level %d, %ld rewards for %ld videos, %ld faults\n",
              played, lastLevel, rewards, videos, faults);
  return faults == 0 ? 0 : 1;
}
