#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// Vibrates the device unless the player switched vibration off. The settings screen writes
// IsAbleToVibrate when the player toggles it.
class VibrationController : public engine::Component {
 public:
  void Start() override;

  // Milliseconds: 10 while the hero grows, 50 for hits and pick-ups, 100 for deaths and traps.
  void Vibrate(int64_t miliseconds);

  bool IsAbleToVibrate() const { return isAbleToVibrate; }
  void SetIsAbleToVibrate(bool value) { isAbleToVibrate = value; }

 private:
  bool isAbleToVibrate = true;
};
