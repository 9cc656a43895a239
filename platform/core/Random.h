#pragma once

#include <cstdint>

namespace engine {

// The one seeded generator (xoshiro128** seeded by splitmix64), so a seed gives the same
// run on every machine and standard library.
class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float value();
  static uint32_t NextUInt();
};

}  // namespace engine
