#pragma once

#include <cstdint>

namespace engine {

// Device vibration (a gamepad's rumble on a desktop).
class IVibrationService {
 public:
  virtual ~IVibrationService() = default;
  virtual void Init() = 0;
  virtual bool HasVibrator() const = 0;
  virtual void Vibrate(int64_t milliseconds) = 0;
};

}  // namespace engine
