#pragma once

#include <string>
#include <vector>

#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/IUrlOpener.h"

namespace engine {

// Records the addresses asked for; refuses what the desktop opener refuses.
class FakeUrlOpener : public IUrlOpener {
 public:
  std::vector<std::string> requested;  // every call, refused ones included
  std::vector<std::string> opened;

  bool OpenURL(const std::string& url) override {
    requested.push_back(url);
    if (!DesktopUrlOpener::IsOpenable(url)) return false;
    opened.push_back(url);
    return true;
  }
};

}  // namespace engine
