/*
 * Opens the first attached controller that can rumble and keeps it until it is unplugged. Each
 * vibration looks again first, so a controller plugged in later is picked up.
 */
#include "platform/sdl/GamepadRumble.h"

#include <algorithm>

namespace engine {

GamepadRumble::~GamepadRumble() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadRumble::Init() {
  // started_ is set only if this object started the subsystem, so the destructor never quits one
  // that was already running.
  if (!started_ && !SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  FindController();
}

void GamepadRumble::FindController() {
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return;
  // An unplugged controller's handle still has to be closed before searching.
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c && SDL_GameControllerHasRumble(c)) {
      controller_ = c;
      return;
    }
    if (c) SDL_GameControllerClose(c);
  }
}

bool GamepadRumble::HasVibrator() const {
  return controller_ && SDL_GameControllerGetAttached(controller_) &&
         SDL_GameControllerHasRumble(controller_);
}

void GamepadRumble::Vibrate(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  FindController();
  if (!HasVibrator()) return;
  // Capped before narrowing to 32 bits: 8000 ms becomes 5000.
  Uint32 ms = static_cast<Uint32>(std::min<int64_t>(milliseconds, 5000));
  SDL_GameControllerRumble(controller_, 0xA000, 0xD000, ms);
}

}  // namespace engine
