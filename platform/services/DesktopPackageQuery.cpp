/*
 * Looks for a package's desktop entry in a list of folders that the default constructor reads from
 * the environment once, so later changes to the variables go unnoticed.
 */
#include "platform/services/DesktopPackageQuery.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

DesktopPackageQuery::DesktopPackageQuery() {
  std::filesystem::path home = Env("XDG_DATA_HOME");
  if (home.empty() || home.is_relative()) {
    const std::string user = Env("HOME");
    if (!user.empty()) home = std::filesystem::path(user) / ".local" / "share";
  }
  if (!home.empty()) folders_.push_back(home / "applications");
  std::string dirs = Env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  size_t start = 0;
  // The last piece has no ':' after it and runs to the end of the string: "/a:/b" gives "/a" from
  // 0 and "/b" from 3, then start is 6, past the size of 5.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir.is_absolute()) folders_.push_back(dir / "applications");
    start = end + 1;
  }
}

bool DesktopPackageQuery::IsInstalled(const std::string& packageName) const {
  if (packageName.empty() || packageName.front() == '.' ||
      packageName.find_first_of("/\\") != std::string::npos ||
      packageName.find('\0') != std::string::npos)
    return false;
  for (const auto& folder : folders_) {
    // With an error code, a folder that is missing or unreadable counts as no match instead of
    // throwing, and the search goes on.
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / (packageName + ".desktop"), ec)) return true;
  }
  return false;
}

}  // namespace engine
