#pragma once

#include <string>

namespace engine {

// Whether another app is installed on the device (games the cross-promotion skips).
class IPackageQuery {
 public:
  virtual ~IPackageQuery() = default;
  // False when it is not, or when that cannot be told.
  virtual bool IsInstalled(const std::string& packageName) const = 0;
};

}  // namespace engine
