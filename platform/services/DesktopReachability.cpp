/*
 * Works out reachability by scanning a directory with one subdirectory per network interface. Each
 * call reads the files again and caches nothing; the forced-offline flag is checked first and is
 * atomic, so another thread may set it. It tells whether a link is up and sends no traffic to test
 * it.
 */
#include "platform/services/DesktopReachability.h"

#include <fstream>
#include <string>
#include <system_error>

namespace engine {

namespace {

constexpr unsigned long kIffUp = 0x1;
constexpr unsigned long kIffLoopback = 0x8;
constexpr unsigned long kIffRunning = 0x40;

// Reads up to a NUL, so text of several lines comes back whole. A file that cannot be opened gives
// an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text, '\0');
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

const char* ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

DesktopReachability::DesktopReachability(std::filesystem::path interfaces)
    : interfaces_(std::move(interfaces)) {}

NetworkReachability DesktopReachability::internetReachability() const {
  if (forcedOffline_) return NetworkReachability::NotReachable;
  bool carrier = false;
  std::error_code ec;
  // With `ec` a missing directory yields no entries instead of an exception, and the result is
  // NotReachable.
  for (const auto& entry : std::filesystem::directory_iterator(interfaces_, ec)) {
    const std::filesystem::path& dir = entry.path();
    if (dir.filename() == "lo") continue;
    // Base 16 accepts the 0x prefix: "0x1043" has the up (0x1) and running (0x40) bits but not
    // loopback (0x8). Empty text gives 0.
    unsigned long flags = std::strtoul(ReadText(dir / "flags").c_str(), nullptr, 16);
    if (flags & kIffLoopback) continue;
    std::string state = ReadText(dir / "operstate");
    bool up = state == "up" || (state == "unknown" && (flags & kIffUp) && (flags & kIffRunning));
    if (!up) continue;
    // A carrier link is only noted and the scan goes on, so a local network wins whatever the
    // directory order.
    if (ReadText(dir / "uevent").find("DEVTYPE=wwan") != std::string::npos)
      carrier = true;
    else
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                 : NetworkReachability::NotReachable;
}

}  // namespace engine
