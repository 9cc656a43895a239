#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/quorra, or ~/.local/share/quorra when the variable is unset or relative;
// created if missing. Throws StoreError when it cannot be created.
std::filesystem::path DefaultDataDir();

// Creates the folder (and its parents) if missing and returns it; throws StoreError naming
// the folder when that fails or when the path is not a folder.
std::filesystem::path EnsureDataDir(const std::filesystem::path& dir);

}  // namespace engine
