#pragma once

#include <filesystem>
#include <string>

// The authored data file `name` (a path under data/): found beside the executable or up to
// two folders above it (a build tree, its tests), else under the working folder.
std::filesystem::path DataPath(const std::string& name);
