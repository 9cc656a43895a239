#pragma once

#include <filesystem>
#include <vector>

#include "platform/services/IPackageQuery.h"

namespace engine {

// A package counts as installed when a desktop entry named <package>.desktop lies in one of
// the XDG applications folders: $XDG_DATA_HOME/applications (~/.local/share by default),
// then each of $XDG_DATA_DIRS (/usr/local/share:/usr/share by default) + /applications.
// Names with a path separator or a leading '.' are never looked up.
class DesktopPackageQuery : public IPackageQuery {
 public:
  DesktopPackageQuery();  // the folders from the environment
  explicit DesktopPackageQuery(std::vector<std::filesystem::path> folders)
      : folders_(std::move(folders)) {}

  bool IsInstalled(const std::string& packageName) const override;
  const std::vector<std::filesystem::path>& folders() const { return folders_; }

 private:
  std::vector<std::filesystem::path> folders_;
};

}  // namespace engine
