/*
 * Vibrates nothing: calls leave their mark in public fields, and Vibrate() appends to the list
 * whatever the two flags say, even before Init().
 */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/services/IVibrationService.h"

namespace engine {

// Records each vibration's length.
class FakeVibration : public IVibrationService {
 public:
  bool initialized = false;
  bool hasVibrator = true;
  std::vector<int64_t> vibrations;

  void Init() override { initialized = true; }
  bool HasVibrator() const override { return hasVibrator; }
  void Vibrate(int64_t milliseconds) override { vibrations.push_back(milliseconds); }
};

}  // namespace engine
