#pragma once

#include <filesystem>
#include <string>

// Where an authored data file of the game is: data/<name> beside the executable or up to
// three folders above it (a build tree's tests and benchmarks), else relative to the
// working folder.
std::filesystem::path LocateGameDataFile(const std::string& name);
