#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DriverProcess.h"
#include "Player.h"

// The window under a real X server, played with real X input (xdotool): what a person does
// with the mouse and the keyboard. ctest runs it under xvfb-run (RealInput.*); elsewhere it is
// skipped, so it never moves the mouse of a desktop someone is using.

using Json = DriverProcess::Json;
namespace fs = std::filesystem;
using play::Has;

namespace {

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The output of a shell command, trimmed.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

struct RealWindow {
  fs::path levels;
  std::unique_ptr<DriverProcess> game;
  std::string window;  // the X window id

  RealWindow() {
    levels = fs::temp_directory_path() / ("quorra-real-input-" + std::to_string(::getpid()));
    fs::create_directories(levels);
    for (const char* name : {"001.json", "002.json"})
      std::ofstream(levels / name)
          << R"({"gameplayType": "ENEMIES", "towerType": "HORIZONTAL", "defaultPlayerPower": 10,
                 "towers": [ { "floors": [ [ { "prefab": "Enemy_Sword", "position": 3,
                 "power": 1, "operator": "ADD", "type": "ENEMY" } ] ] } ] })";
    game = std::make_unique<DriverProcess>(
        std::vector<std::string>{"--levels", levels.string(), "--window", "540x960", "--renderer",
                                 "software"},
        "", /*window=*/true, /*machineAudio=*/false, /*realDisplay=*/true);
    Step(0.5);
    window = Output("xdotool search --sync --onlyvisible --class quorra | head -n1");
  }
  ~RealWindow() {
    game->Cmd("quit");
    game->Wait();
    fs::remove_all(levels);
  }

  Json State() { return game->Cmd("state"); }
  void Step(double seconds) { game->Cmd("step", {{"seconds", seconds}}); }
  // Lets the X server deliver what xdotool sent, then steps the frames that read it.
  void Settle(int frames = 2) {
    Output("xdotool sync 2>/dev/null; true");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    game->Cmd("step", {{"frames", frames}});
  }
  Json Until(const play::Done& done, double seconds) {
    return play::StepUntil(*game, done, seconds);
  }
  int Width() {
    const std::string geometry = Output("xdotool getwindowgeometry --shell " + window);
    int width = 0;
    std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d", &width);
    return width;
  }
  // Window pixels of a point on the 1080×1920 screen, for the window's size now (letterboxed).
  std::pair<int, int> ToWindow(double x, double y) {
    const std::string geometry = Output("xdotool getwindowgeometry --shell " + window);
    int w = 540, h = 960;
    std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d", &w);
    std::sscanf(geometry.c_str() + geometry.find("HEIGHT="), "HEIGHT=%d", &h);
    const double scale = std::min(w / 1080.0, h / 1920.0);
    const double ox = (w - 1080.0 * scale) / 2, oy = (h - 1920.0 * scale) / 2;
    return {static_cast<int>(ox + x * scale), static_cast<int>(oy + y * scale)};
  }
  void MoveTo(double x, double y) {
    auto [wx, wy] = ToWindow(x, y);
    Output("xdotool mousemove --window " + window + " " + std::to_string(wx) + " " +
           std::to_string(wy));
  }
  void Click(const std::string& screen, const std::string& button) {
    Json w = game->Cmd("widget", {{"screen", screen}, {"name", button}})["widget"];
    ASSERT_TRUE(w.is_object() && w["rect"].is_array()) << screen << "." << button;
    MoveTo((w["rect"][0].get<double>() + w["rect"][2].get<double>()) / 2,
           (w["rect"][1].get<double>() + w["rect"][3].get<double>()) / 2);
    Settle(1);
    Output("xdotool mousedown 1");
    Settle(1);
    Output("xdotool mouseup 1");
    Settle(2);
  }
  void Key(const std::string& key) {
    Output("xdotool key --window " + window + " " + key);
    Settle(3);
  }
  // Presses on the hero, drags it onto the enemy's floor and lets go, as a hand on a mouse.
  void DragHeroOntoTheFloor() {
    Json plan = game->Cmd("drop", {{"floor", 0}, {"plan", true}});
    ASSERT_TRUE(plan["ok"].get<bool>()) << plan.dump();
    const double x0 = plan["from"][0], y0 = plan["from"][1];
    const double x1 = plan["to"][0], y1 = plan["to"][1];
    MoveTo(x0, y0);
    Settle(1);
    Output("xdotool mousedown 1");
    Settle(2);
    for (int i = 1; i <= 12; ++i) {
      MoveTo(x0 + (x1 - x0) * i / 12, y0 + (y1 - y0) * i / 12);
      Settle(1);
    }
    Settle(6);
    Output("xdotool mouseup 1");
    Settle(2);
  }
};

}  // namespace

TEST(RealInput, LevelOneIsPlayedWithTheMouseAndTheKeys) {
  if (!std::getenv("QUORRA_REAL_INPUT"))
    GTEST_SKIP() << "runs under xvfb-run through ctest (RealInput.*), with QUORRA_REAL_INPUT=1";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run it under xvfb-run";
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";

  RealWindow w;
  ASSERT_FALSE(w.window.empty()) << "the game's window did not show on the X display";
  Json s = w.Until([](const Json& s) { return Has(s["screens"], "UiMainLobby"); }, 8.0);
  w.Step(6.0);  // the loading screen fades off the lobby

  w.Click("UiMainLobby", "btnPlay");
  s = w.Until([](const Json& s) { return s["gameState"] == "IN_GAME"; }, 10.0);
  ASSERT_EQ(s["gameState"], "IN_GAME") << "the play button did not take the click";
  w.Step(1.0);  // the transition's cover clears

  w.DragHeroOntoTheFloor();
  s = w.Until([](const Json& s) { return Has(s["screens"], "UiWin"); }, 10.0);
  ASSERT_TRUE(Has(s["screens"], "UiWin")) << "the drag did not win the level: " << s.dump();
  w.Step(1.0);
  w.Click("UiWin", "btnX3Coin");  // the first level's free multiplier
  s = w.Until([](const Json& s) { return s["displayLevel"] == 2 && s["gameState"] == "IN_GAME"; },
              10.0);
  ASSERT_EQ(s["displayLevel"], 2) << s.dump();
  EXPECT_GE(s["gold"].get<int>(), 200);
  w.Step(1.0);

  // F11 fills the display (a bare X server has no window manager to ask), the game keeps
  // taking clicks where they land; the gear pauses the level and Esc closes the settings
  // back into it; F11 again gives the window back.
  w.Key("F11");
  EXPECT_EQ(w.Width(), 1280) << "F11 did not take the window to full screen";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "full screen" : "windowed");
    w.Click("UiIngame", "btnSetting");
    s = w.State();
    ASSERT_TRUE(Has(s["screens"], "UISetting")) << "the settings button did not take the click";
    EXPECT_EQ(s["timeScale"], 0.0);
    w.Key("Escape");
    s = w.State();
    EXPECT_FALSE(Has(s["screens"], "UISetting")) << "Esc did not close the settings";
    EXPECT_EQ(s["timeScale"], 1.0);
    if (i == 0) {
      w.Key("F11");
      EXPECT_EQ(w.Width(), 540) << "F11 did not give the window back";
    }
  }

  // And the player goes on: the second level is won with the mouse too.
  w.DragHeroOntoTheFloor();
  s = w.Until([](const Json& s) { return Has(s["screens"], "UiWin"); }, 10.0);
  EXPECT_TRUE(Has(s["screens"], "UiWin")) << s.dump();
}
