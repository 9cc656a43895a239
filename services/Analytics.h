#pragma once

// The analytics event facade. Only the events the game manager reports are here so far.
class Analytics {
 public:
  static void LogTapToPlay();
  // The first footstep of a run: the player has found the drag.
  static void LogFirstLogJoystick();
};
