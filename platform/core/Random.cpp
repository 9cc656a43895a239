/*
 * Draws numbers from four shared words of state, filled from a single seed. The float and integer
 * helpers each use one NextUInt draw, so the sequence of calls decides the results.
 */
#include "platform/core/Random.h"

namespace engine {

namespace {
uint32_t s[4];

// Valid for k from 1 to 31; a k of 0 would shift by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Seeds the state during static initialisation, so runs that never call InitState still repeat.
struct Init {
  Init() { Random::InitState(0x5eed); }
} init;
}  // namespace

void Random::InitState(uint64_t seed) {
  for (auto& word : s) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = static_cast<uint32_t>(z ^ (z >> 31));
  }
  // An all-zero state would yield zeros forever.
  if (!(s[0] | s[1] | s[2] | s[3])) s[0] = 1;
}

uint32_t Random::NextUInt() {
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow an int. For Range(0, 10), a draw of 2147483648
  // gives r = 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps the bias below 2^-32 for any span a game uses.
  uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

// The largest draw, 4294967295, gives exactly 1.
float Random::value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
