#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/LevelData.h"
#include "tools/level_check/LevelSolver.h"

class LobbyManager;
namespace engine {
class Engine;
}

// An authored level brought into play headless and played by its solver's winning drops, the
// way the drop benchmarks use it.
namespace bench_level {

constexpr double kFrame = 1.0 / 60.0;

struct PlayableLevel {
  std::string name;  // "043.json"
  LevelData data;
  LevelSolution solution;
  std::filesystem::path folder;  // holds just this level
};

// Reads level `number` of the authored set and solves it; empty with `why` set on failure.
std::optional<PlayableLevel> Prepare(int number, std::string& why);

// A fresh game booted on the level's folder, past the lobby, with the level in play; null with
// `why` set when it never comes into play.
std::unique_ptr<engine::Engine> Start(const PlayableLevel& level, std::string& why);

// The solution's drops, each made once the hero can be taken and its floor shows (the hero
// dragged through the pointer over frames, as a person does), then the frames until the
// result. `step` steps one frame. Returns the frames stepped.
int PlayByDrops(LobbyManager& level, const LevelSolution& solution,
                const std::function<void()>& step);

}  // namespace bench_level
