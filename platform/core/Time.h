#pragma once

#include <cstdint>

namespace engine {

// The running engine's clock, read by game code as the engine's Time class.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  static float realtimeSinceStartup() { return unscaledTime(); }
};

}  // namespace engine
