#pragma once

#include <SDL.h>

#include "platform/services/IVibrationService.h"

namespace engine {

// Vibration as a game controller's rumble: the first controller with rumble that is plugged
// in (looked for again when none is open). Without one, vibrating does nothing.
class GamepadRumble : public IVibrationService {
 public:
  ~GamepadRumble() override;
  void Init() override;
  bool HasVibrator() const override;
  void Vibrate(int64_t milliseconds) override;

 private:
  void FindController();
  SDL_GameController* controller_ = nullptr;
  bool started_ = false;
};

}  // namespace engine
