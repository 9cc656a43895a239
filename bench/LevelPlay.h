#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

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

// Reads the authored level the benchmark's argument numbers and solves it; empty (and the
// benchmark skipped with the reason) when it cannot be read.
std::optional<PlayableLevel> Prepare(benchmark::State& state);

// A fresh game booted on the level's folder, past the lobby, with the level in play; null (and
// the benchmark skipped) when it never comes into play.
std::unique_ptr<engine::Engine> Start(const PlayableLevel& level, benchmark::State& state);

// The solution's drops, each made once the hero can be taken and its floor shows (the hero
// dragged through the pointer over frames, as a person does), then the frames until the
// result. `step` steps one frame. Returns the frames stepped.
int PlayByDrops(LobbyManager& level, const LevelSolution& solution,
                const std::function<void()>& step);

}  // namespace bench_level
