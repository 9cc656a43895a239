/*
 * Sends commands to a running game and reads its JSON state back, so that tests wait in game time
 * rather than real time. StepUntil is the wait beneath Player's Until and Open, and ReadyToDrop is
 * a condition for it that also taps while it is being asked. Waits report nothing when time runs
 * out, so callers check the returned state themselves.
 */
#include "Player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace play {

bool Has(const Json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), Json(name)) != list.end();
}

Json StepUntil(DriverProcess& game, const Done& done, double seconds) {
  Json s = game.Cmd("state");
  // The state is tested before any step, so a condition that already holds costs no game time.
  for (double t = 0; t < seconds && !done(s); t += 0.1) s = game.StepState(0.1);
  return s;
}

bool Controllable(const Json& s) {
  // The object check comes first because a null hero has no `controllable` to look up.
  return s["hero"].is_object() && s["hero"]["controllable"] == true;
}

bool ReadyToDrop(DriverProcess& game, const Json& s) {
  if (Has(s["screens"], "UiPickingWeapon"))
    game.Cmd("tap", {{"screen", "UiPickingWeapon"}, {"button", "btnNoThanks"}});
  // `s` predates the tap above, so a declined offer shows up only in the next poll's state.
  return s["gameState"] == "IN_GAME" && Controllable(s);
}

Json Drop(DriverProcess& game, int floor, int retries) {
  Json a = game.Cmd("drop", {{"floor", floor}});
  // The first try is not counted: 20 retries mean up to 21 drops over 2 s of game time.
  for (int i = 0; i < retries && !(a.is_object() && a["ok"] == true); ++i) {
    game.Cmd("step", {{"seconds", 0.1}});
    a = game.Cmd("drop", {{"floor", floor}});
  }
  return a;
}

LevelFolder::LevelFolder(const std::string& prefix) {
  // A fresh folder each time: test runs side by side must not share one.
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards.
  if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a folder like " << pattern;
  dir = pattern;
}

LevelFolder::~LevelFolder() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  fs::remove_all(dir, ec);
}

void LevelFolder::Write(const std::string& name, const std::string& text) const {
  std::ofstream(dir / name) << text;
}

void LevelFolder::Write(int n, const std::string& text) const {
  char name[32];
  std::snprintf(name, sizeof name, "%03d.json", n);
  Write(std::string(name), text);
}

Player::Player(std::vector<std::string> args, std::string dataDir, double patience)
    : game(std::move(args), std::move(dataDir)), patience_(patience) {}

void Player::Quit() {
  // After an explicit Quit the destructor's call ends here, and `game` itself stays usable for its
  // data folder.
  if (ended_) return;
  ended_ = true;
  game.Cmd("quit");
  game.Wait();
}

Json Player::Open(const std::string& screen, double seconds) {
  return Until([&](const Json& s) { return Has(s["screens"], screen); }, seconds);
}

Json Player::Tap(const std::string& screen, const std::string& button) {
  return game.Cmd("tap", {{"screen", screen}, {"button", button}});
}

void Player::MustTap(const std::string& screen, const std::string& button) {
  Json a = Tap(screen, button);
  // A failed ASSERT leaves only this function; the calling test runs on, marked as failed.
  ASSERT_TRUE(a["ok"].get<bool>()) << screen << "." << button << ": " << a.dump();
}

Json Player::Widget(const std::string& screen, const std::string& name) {
  Json a = game.Cmd("widget", {{"screen", screen}, {"name", name}});
  EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
  return a["widget"];
}

}  // namespace play
