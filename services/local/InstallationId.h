#pragma once

#include <filesystem>
#include <string>

// The id a local service keeps for this installation: read from `file`, or made up (a random
// UUID) and written there the first time. An unreadable or unwritable file gives a fresh id
// for this run only, with a logged error. An empty path always makes a fresh one.
std::string LoadOrCreateInstallationId(const std::filesystem::path& file);
