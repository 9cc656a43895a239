#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/services/IUrlOpener.h"

namespace engine {

// Opens http and https addresses with `xdg-open`, started directly (posix_spawn, no shell),
// the address as its only argument, stdin and stdout on /dev/null so it cannot disturb the
// driver's channel. Every other scheme (file:, javascript:, …) is refused.
class DesktopUrlOpener : public IUrlOpener {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open");
  ~DesktopUrlOpener() override;

  bool OpenURL(const std::string& url) override;

  // http:// or https:// (any case) with a host, and no spaces or control characters.
  static bool IsOpenable(std::string_view url);

 private:
  void Reap();

  std::string program_;
  std::vector<pid_t> children_;  // reaped once they end, so none stays a zombie
};

}  // namespace engine
