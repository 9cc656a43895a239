#pragma once

#include <filesystem>
#include <string>

// The authored data file `name` (a path under data/), in the game's data folder
// (engine::GameDataDir: $QUORRA_GAME_DATA, the install prefix, the source tree).
std::filesystem::path DataPath(const std::string& name);
