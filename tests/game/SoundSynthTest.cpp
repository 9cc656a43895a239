#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "content/sound/Synth.h"

using synth::Frames;
using synth::Note;
using synth::Track;

namespace {

Note Tone(float freq, float length) {
  Note n;
  n.wave = synth::Wave::Saw;
  n.freq = freq;
  n.length = length;
  n.gain = 0.5f;
  n.env = {0.005f, 0.2f, 0.6f, 0.05f};
  return n;
}

float MaxDifference(const std::vector<float>& a, int aFrom, const std::vector<float>& b, int bFrom,
                    int count) {
  float worst = 0.0f;
  for (int i = 0; i < count; ++i) worst = std::max(worst, std::fabs(a[aFrom + i] - b[bFrom + i]));
  return worst;
}

}  // namespace

TEST(SoundSynthTest, ANoteRunningPastTheLoopPointCarriesOnAtTheStart) {
  // A 1 s loop with a note from 0.9 s to 1.2 s (plus release) sounds like the same note
  // played on an endless timeline: its end is heard at the loop's start.
  Track loop(1.0f, true);
  Track line(2.0f);
  synth::Add(loop, 0.9f, Tone(330.0f, 0.3f));
  synth::Add(line, 0.9f, Tone(330.0f, 0.3f));
  const int n = loop.size();
  EXPECT_LT(MaxDifference(loop.data(), 0, line.data(), n, Frames(0.4f)), 1e-6f);
  EXPECT_LT(MaxDifference(loop.data(), Frames(0.9f), line.data(), Frames(0.9f), Frames(0.1f)),
            1e-6f);

  Track once(1.0f);  // not a loop: the tail past the end is dropped
  synth::Add(once, 0.9f, Tone(330.0f, 0.3f));
  EXPECT_EQ(once.data()[0], 0.0f);
}

TEST(SoundSynthTest, EffectsOnALoopSoundAsOnTheLoopPlayedOverAndOver) {
  struct Case {
    const char* what;
    std::function<void(Track&)> effect;
  };
  const std::vector<Case> cases = {
      {"echo", [](Track& t) { synth::Echo(t, 0.15f, 0.4f, 0.5f); }},
      {"reverb", [](Track& t) { synth::Reverb(t, 0.4f, 0.8f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One bar with a note near its end, and the same bar written out four times in a row.
    Track loop(0.5f, true);
    Track repeated(2.0f);
    synth::Add(loop, 0.3f, Tone(220.0f, 0.15f));
    for (int r = 0; r < 4; ++r) synth::Add(repeated, 0.3f + 0.5f * r, Tone(220.0f, 0.15f));
    c.effect(loop);
    c.effect(repeated);
    // By the fourth pass the effect is in its steady state, which the loop must already be in.
    const int n = loop.size();
    float level = 0.0f;
    for (float v : loop.data()) level = std::max(level, std::fabs(v));
    EXPECT_LT(MaxDifference(loop.data(), 0, repeated.data(), 3 * n, n), 0.02f * level);
  }
}
