#pragma once

#include <set>
#include <string>

#include "platform/services/IPackageQuery.h"

namespace engine {

// Installed are exactly the packages the test lists.
class FakePackageQuery : public IPackageQuery {
 public:
  std::set<std::string> installed;

  bool IsInstalled(const std::string& packageName) const override {
    return installed.count(packageName) > 0;
  }
};

}  // namespace engine
