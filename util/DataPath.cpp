/*
 * Searches upwards from the running executable, using error codes so that a failed lookup moves on
 * instead of throwing.
 */
#include "util/DataPath.h"

namespace fs = std::filesystem;

fs::path DataPath(const std::string& name) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
      fs::path candidate = dir / "data" / name;
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  }
  // Returned without checking that it exists.
  return fs::path("data") / name;
}
