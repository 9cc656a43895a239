#pragma once

#include <string>

// Whether another game is installed here, as the platform's package query tells.
class PackageUtils {
 public:
  // False when it is not, or on any error.
  static bool CheckInstalled(const std::string& package);
};
