#pragma once

// The device's back key (Esc in the window, a gamepad's B, the driver's "back"): it goes back
// from the topmost screen that has a way back — a popup, the settings, a message — and does
// nothing while an ad or the level transition covers the game, while the game waits (the
// waiting overlay, the no-internet popup), or where the screen on top has no back (a level,
// the lobby, the end screens).
class BackKey {
 public:
  // Makes this the engine's back-button handler; once, at boot.
  static void Install();
  // What one press does; true when something went back.
  static bool Press();
};
