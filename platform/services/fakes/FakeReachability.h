#pragma once

#include "platform/services/IReachability.h"

namespace engine {

// Answers what the test sets; online (local area network) by default.
class FakeReachability : public IReachability {
 public:
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;

  NetworkReachability internetReachability() const override { return reachability; }
};

}  // namespace engine
