/*
 * Chooses the folder for saves and makes sure it can be used. DefaultDataDir takes its base from
 * the environment, or from HomeDir when that gives nothing usable, and passes the result to
 * EnsureDataDir, which creates and tests it. Failures found on the way are thrown as StoreError
 * with the path concerned.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "platform/store/StoreError.h"

namespace engine {

namespace {

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  throw StoreError("~/.local/share/quorra", "no home folder (HOME is unset)");
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  std::filesystem::path base;
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    base = xdg;
  else
    base = HomeDir() / ".local" / "share";
  return EnsureDataDir(base / "quorra");
}

std::filesystem::path EnsureDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw StoreError(dir.string(), "cannot create the data folder: " + ec.message());
  if (!std::filesystem::is_directory(dir, ec))
    throw StoreError(dir.string(), "the data folder path is not a folder");
  // create_directories also succeeds on a folder that already exists, so write permission needs
  // its own test.
  if (access(dir.c_str(), W_OK) != 0)
    throw StoreError(dir.string(), "the save folder cannot be written (" +
                                       std::generic_category().message(errno) +
                                       "); give a writable one with --data-dir");
  return dir;
}

}  // namespace engine
