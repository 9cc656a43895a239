#pragma once

#include <functional>
#include <string>

#include "platform/services/AdEvent.h"

namespace engine {

// Ads shown when the player comes back to the game. Events (kind AppOpen) arrive on the
// main thread.
class IAppOpenAdService {
 public:
  using EventHandler = std::function<void(const AdEvent&)>;

  virtual ~IAppOpenAdService() = default;
  virtual void SetEventHandler(EventHandler handler) = 0;
  virtual void LoadAd(const std::string& adUnit) = 0;
  virtual bool IsAdAvailable() const = 0;
  virtual void ShowAd() = 0;
};

}  // namespace engine
