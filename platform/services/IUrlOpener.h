#pragma once

#include <string>

namespace engine {

// Opens an address in the user's browser or store app.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False when the address is refused or nothing could be started.
  virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace engine
