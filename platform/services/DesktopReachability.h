#pragma once

#include <atomic>
#include <filesystem>

#include "platform/services/IReachability.h"

namespace engine {

// Reachable while a network interface other than loopback is up, read from sysfs on each
// ask: operstate "up", or "unknown" with the UP and RUNNING flags (tunnels report that).
// Mobile broadband (DEVTYPE=wwan) counts as the carrier network, everything else as the
// local area network. The app or driver can force "offline".
class DesktopReachability : public IReachability {
 public:
  explicit DesktopReachability(std::filesystem::path interfaces = "/sys/class/net");

  NetworkReachability internetReachability() const override;

  void SetForcedOffline(bool offline) { forcedOffline_ = offline; }
  bool forcedOffline() const { return forcedOffline_; }

 private:
  std::filesystem::path interfaces_;
  std::atomic<bool> forcedOffline_{false};
};

}  // namespace engine
