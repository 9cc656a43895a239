#pragma once

// The analytics event facade. Only the events the game manager reports are here so far.
class Analytics {
 public:
  static void LogTapToPlay();
};
