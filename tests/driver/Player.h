#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DriverProcess.h"

// What a person does in the whole-game tests: waits for what shows, presses what can be pressed,
// takes the hero once it can be taken.
namespace play {

using Json = DriverProcess::Json;
using Done = std::function<bool(const Json&)>;

// Whether a list of names (the screens shown, say) holds `name`.
bool Has(const Json& list, const std::string& name);

// Steps a tenth of a second at a time until `done` holds for the state, at most `seconds` of game
// time; returns the last state seen.
Json StepUntil(DriverProcess& game, const Done& done, double seconds = 10.0);

// The hero is there and can be taken hold of.
bool Controllable(const Json& s);

// For StepUntil after Play: true once the level is on and the hero can be taken; the weapon
// offer some levels open first is turned down on the way, as a person would.
bool ReadyToDrop(DriverProcess& game, const Json& s);

// Drops the hero on `floor`; while the drop is refused (the transition's cover may still be
// lifting) steps a tenth of a second and tries again, at most `retries` times. Returns the last
// answer.
Json Drop(DriverProcess& game, int floor, int retries = 20);

// A folder of level files for --levels, removed with the test.
struct LevelFolder {
  std::filesystem::path dir;
  explicit LevelFolder(const std::string& prefix);
  ~LevelFolder();
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;
  void Write(const std::string& name, const std::string& text) const;
  // The `n`th level file ("003.json").
  void Write(int n, const std::string& text) const;
};

// One running game and the person playing it; the game is quit when the player goes.
// `patience` is how long Until and Open wait unless told otherwise.
class Player {
 public:
  explicit Player(std::vector<std::string> args = {}, std::string dataDir = "",
                  double patience = 10.0);
  ~Player() { Quit(); }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  void Quit();

  Json State() { return game.Cmd("state"); }
  Json Step(double seconds) { return game.Cmd("step", {{"seconds", seconds}}); }
  Json Until(const Done& done) { return Until(done, patience_); }
  Json Until(const Done& done, double seconds) { return StepUntil(game, done, seconds); }
  Json Open(const std::string& screen) { return Open(screen, patience_); }
  Json Open(const std::string& screen, double seconds);
  Json Tap(const std::string& screen, const std::string& button);
  void MustTap(const std::string& screen, const std::string& button);
  // The widget's snapshot; the widget must be there.
  Json Widget(const std::string& screen, const std::string& name);

  DriverProcess game;

 private:
  double patience_;
  bool ended_ = false;
};

}  // namespace play
