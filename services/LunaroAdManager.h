#pragma once

// The advertising facade every screen calls. Only what the game manager's start needs is here
// so far; the ad network lands behind the same operations.
class LunaroAdManager {
 public:
  static void Init();
};
