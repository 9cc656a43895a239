/*
 * Checks how the network state is worked out from a directory laid out like Linux's
 * /sys/class/net. Each case writes a small tree of fake interfaces under a temporary root, points
 * a DesktopReachability at it and compares the answer, then switches forced offline on and off on
 * the same object. No real interface is consulted, so results don't depend on the machine.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/services/DesktopReachability.h"

using namespace engine;

namespace {

// One fake interface. The three strings after the name become files of the same names in its
// directory, whereas wireless becomes a subdirectory whose presence is the signal.
struct Interface {
  std::string name;
  std::string operstate;
  std::string flags;
  std::string uevent = "";
  bool wireless = false;
};

}  // namespace

TEST(DesktopReachability, AnyInterfaceUpBesidesLoopbackCounts) {
  using R = NetworkReachability;
  // In the Linux interface flags 0x1 is UP and 0x8 is LOOPBACK, so 0x9 is a loopback that is up.
  const Interface lo{"lo", "unknown", "0x9"};
  const Interface ethUp{"eth0", "up", "0x1003", "INTERFACE=eth0\n"};
  const Interface ethDown{"eth0", "down", "0x1002"};
  const Interface wlanUp{"wlan0", "up", "0x1003", "DEVTYPE=wlan\n", true};
  const Interface wwanUp{"wwan0", "up", "0x1003", "DEVTYPE=wwan\nINTERFACE=wwan0\n"};
  const Interface tunRunning{"tun0", "unknown", "0x10d1"};  // UP|RUNNING, no carrier state
  const Interface tunIdle{"tun1", "unknown", "0x1090"};     // not UP
  // Its name is not "lo" and its state is "up", so only the loopback flag can rule it out.
  const Interface loopAlias{"lo2", "up", "0x9"};            // a second loopback
  struct Case {
    const char* name;
    std::vector<Interface> interfaces;
    R expected;
  };
  // When several interfaces are up, a local network wins over mobile broadband, even if the mobile
  // one was created first. An interface that is down adds nothing and doesn't hide another that is
  // up.
  const std::vector<Case> cases = {
      {"only loopback", {lo, loopAlias}, R::NotReachable},
      {"cable up", {lo, ethUp}, R::ReachableViaLocalAreaNetwork},
      {"cable down", {lo, ethDown}, R::NotReachable},
      {"wifi up", {lo, ethDown, wlanUp}, R::ReachableViaLocalAreaNetwork},
      {"mobile broadband", {lo, wwanUp}, R::ReachableViaCarrierDataNetwork},
      {"mobile and wifi", {lo, wwanUp, wlanUp}, R::ReachableViaLocalAreaNetwork},
      {"tunnel running", {lo, tunRunning}, R::ReachableViaLocalAreaNetwork},
      {"tunnel idle", {lo, tunIdle}, R::NotReachable},
      {"no interfaces", {}, R::NotReachable},
  };
  // mkdtemp replaces the X characters in place, so it needs a writable string, and root may be
  // built from it only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorra-net-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::filesystem::path root = pattern;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root / c.name);
    std::filesystem::path net = root / c.name;
    std::filesystem::create_directories(net);
    for (const Interface& i : c.interfaces) {
      std::filesystem::create_directories(net / i.name);
      std::ofstream(net / i.name / "operstate") << i.operstate << "\n";
      std::ofstream(net / i.name / "flags") << i.flags << "\n";
      std::ofstream(net / i.name / "uevent") << i.uevent;
      if (i.wireless) std::filesystem::create_directories(net / i.name / "wireless");
    }
    DesktopReachability reachability(net);
    EXPECT_EQ(reachability.internetReachability(), c.expected)
        << ToString(reachability.internetReachability());
    // Forcing offline overrides interfaces that are up, and lifting it must bring back the answer
    // read from the files.
    reachability.SetForcedOffline(true);
    EXPECT_EQ(reachability.internetReachability(), R::NotReachable);
    reachability.SetForcedOffline(false);
    EXPECT_EQ(reachability.internetReachability(), c.expected);
  }
  // A directory that doesn't exist counts as having no network rather than as an error.
  EXPECT_EQ(DesktopReachability(root / "does-not-exist").internetReachability(), R::NotReachable);
  std::filesystem::remove_all(root);
}
