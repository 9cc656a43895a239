#include "platform/core/GameData.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// A data folder holds the levels; anything else is not one.
bool IsDataDir(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir / "levels", ec);
}
}  // namespace

fs::path GameDataDir() {
  if (const char* env = std::getenv("QUORRA_GAME_DATA"); env && *env) {
    if (IsDataDir(env)) return env;
    static bool warned = false;
    if (!warned) {
      warned = true;
      Debug::LogWarning(std::string("QUORRA_GAME_DATA=") + env +
                        " holds no levels/ folder; looking elsewhere");
    }
  }
  std::vector<fs::path> candidates;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(exe.parent_path().parent_path() / "share" / "quorra");
    // A binary in its build tree plays the data of its own sources, not an older install's.
#ifdef QUORRA_SOURCE_DATA_DIR
  candidates.emplace_back(QUORRA_SOURCE_DATA_DIR);
#endif
#ifdef QUORRA_INSTALL_DATA_DIR
  candidates.emplace_back(QUORRA_INSTALL_DATA_DIR);
#endif
  for (const fs::path& dir : candidates)
    if (IsDataDir(dir)) return dir;
  // Nothing found: name the folder the build expects, so errors say where to look.
  return candidates.empty() ? fs::path("data") : candidates.front();
}

fs::path GameDataFile(const std::string& name) { return GameDataDir() / name; }

}  // namespace engine
