#pragma once

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

const char* ToString(NetworkReachability reachability);

// Whether the device has a network to reach the internet through (not whether a given
// server answers).
class IReachability {
 public:
  virtual ~IReachability() = default;
  virtual NetworkReachability internetReachability() const = 0;
};

}  // namespace engine
