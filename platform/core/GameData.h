#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folder of the game's own data (levels, service settings), found the way installed
// programs find theirs: $QUORRA_GAME_DATA when set; else <prefix>/share/quorra beside the
// executable's bin/ folder (an installed game); else the data/ folder of the source tree the
// build came from; else the share/quorra of the prefix the build was configured to install
// to (a package built elsewhere). Never the working folder.
std::filesystem::path GameDataDir();

// `name` inside GameDataDir().
std::filesystem::path GameDataFile(const std::string& name);

}  // namespace engine
