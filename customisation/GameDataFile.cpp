/*
 * Finds a data file by trying the data folder beside the executable and in up to three directories
 * above it, then falls back to an unchecked path relative to the working directory.
 */
#include "customisation/GameDataFile.h"

namespace fs = std::filesystem;

fs::path LocateGameDataFile(const std::string& name) {
  std::error_code ec;
  fs::path dir = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    dir = dir.parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
      fs::path candidate = dir / "data" / name;
      if (fs::is_regular_file(candidate, ec)) return candidate;
      if (dir == dir.root_path()) break;
    }
  }
  return fs::path("data") / name;
}
