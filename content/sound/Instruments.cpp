/*
 * Turns musical or physical parameters into one or more notes and mixes them into the caller's
 * track at a given time. Calls stack on what the track already holds and nothing here limits the
 * sum, so the final level is the caller's concern. Two-layer instruments often reuse one Note and
 * change only what differs, which means that other settings carry over to the second layer.
 */
#include "content/sound/Instruments.h"

#include <algorithm>

namespace synth::instruments {

void Pad(Track& t, float at, float length, const std::vector<int>& notes, float gain) {
  // Detuned triangles: soft enough to need no filter, which keeps long chords cheap.
  for (int n : notes) {
    Note v;
    v.wave = Wave::Triangle;
    v.freq = Hz(static_cast<float>(n));
    v.length = length;
    v.gain = gain;
    // The attack is 30 percent of the length, capped at 0.3: a 0.5 chord swells in over 0.15, and
    // from length 1 upwards the cap applies.
    v.env = {std::min(0.3f, length * 0.3f), 0.6f, 0.7f, 0.3f};
    v.detuneCents = 9.0f;
    Add(t, at, v);
  }
}

void Bass(Track& t, float at, float length, int note, float gain) {
  Note v;
  v.wave = Wave::Triangle;
  v.freq = Hz(static_cast<float>(note));
  v.length = length;
  v.gain = gain;
  v.env = {0.004f, 0.25f, 0.55f, 0.04f};
  Add(t, at, v);
  v.wave = Wave::Sine;
  // The sine sits an octave below the written note and adds weight under the triangle.
  v.freq *= 0.5f;
  v.gain = gain * 0.6f;
  Add(t, at, v);
}

void Pluck(Track& t, float at, float length, int note, float gain) {
  Note v;
  v.wave = Wave::Square;
  v.duty = 0.3f;
  v.freq = Hz(static_cast<float>(note));
  v.length = length;
  v.gain = gain;
  // With no sustain level the note dies within about 0.18, however long it is asked to last.
  v.env = {0.002f, 0.18f, 0.0f, 0.06f};
  v.filter = Filter::LowPass;
  v.cutoff = 4000.0f;
  v.cutoffEnd = 700.0f;
  Add(t, at, v);
}

void Lead(Track& t, float at, float length, int note, float gain) {
  Note v;
  v.wave = Wave::Triangle;
  v.freq = Hz(static_cast<float>(note));
  v.length = length;
  v.gain = gain;
  v.env = {0.012f, 0.3f, 0.55f, 0.08f};
  v.vibratoHz = 5.5f;
  v.vibratoSemitones = 0.12f;
  Add(t, at, v);
  // A quiet octave above gives the triangle some edge.
  v.wave = Wave::Sine;
  v.freq *= 2.0f;
  v.gain = gain * 0.2f;
  // The added octave stays steady; otherwise it would inherit the vibrato set above.
  v.vibratoHz = 0.0f;
  Add(t, at, v);
}

void EPiano(Track& t, float at, float length, const std::vector<int>& notes, float gain) {
  for (int n : notes) {
    Note v;
    v.freq = Hz(static_cast<float>(n));
    v.length = length;
    v.gain = gain;
    v.env = {0.003f, 0.9f, 0.2f, 0.25f};
    Add(t, at, v);
    // The tine: a quickly fading partial high above.
    v.freq *= 4.0f;
    v.gain = gain * 0.25f;
    v.env = {0.001f, 0.08f, 0.0f, 0.05f};
    Add(t, at, v);
  }
}

void Tuba(Track& t, float at, float length, int note, float gain) {
  Note v;
  v.wave = Wave::Saw;
  v.freq = Hz(static_cast<float>(note));
  v.length = length;
  v.gain = gain;
  v.env = {0.02f, 0.2f, 0.6f, 0.06f};
  v.filter = Filter::LowPass;
  v.cutoff = 900.0f;
  v.cutoffEnd = 500.0f;
  Add(t, at, v);
  v.wave = Wave::Sine;
  // Clears the low-pass left from the saw layer, so the sine supports the fundamental unfiltered.
  v.filter = Filter::None;
  v.gain = gain * 0.5f;
  Add(t, at, v);
}

void Chip(Track& t, float at, float length, int note, float gain, float duty) {
  Note v;
  v.wave = Wave::Square;
  v.duty = duty;
  v.freq = Hz(static_cast<float>(note));
  v.length = length;
  v.gain = gain;
  v.env = {0.002f, 0.25f, 0.5f, 0.05f};
  v.filter = Filter::LowPass;
  v.cutoff = 6000.0f;
  Add(t, at, v);
}

void Sparkle(Track& t, float at, float spread, int count, float gain, uint32_t seed) {
  // Scrambles the seed so that neighbouring seeds diverge, and so that seed 0 does not start the
  // xorshift at zero, where it would stay.
  uint32_t s = seed * 747796405u + 2891336453u;
  auto next = [&s] {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s % 10000) / 10000.0f;
  };
  for (int i = 0; i < count; ++i) {
    Note v;
    v.freq = 2600.0f + 3400.0f * next();
    v.length = 0.01f;
    v.gain = gain * (0.6f + 0.4f * next());
    v.env = {0.001f, 0.06f, 0.0f, 0.05f};
    // Evenly spaced from the start: a count of 4 over a spread of 0.4 gives offsets 0, 0.1, 0.2
    // and 0.3. A count of zero adds nothing.
    Add(t, at + spread * i / std::max(1, count), v);
  }
}

void Whoosh(Track& t, float at, float length, float from, float to, float gain, uint32_t seed) {
  Note v;
  v.wave = Wave::Noise;
  v.length = length;
  v.gain = gain;
  // Peaks 60 percent of the way through, and the decay would run slightly past the end, so the
  // short release closes it.
  v.env = {length * 0.6f, length * 0.5f, 0.0f, 0.04f};
  v.filter = Filter::BandPass;
  v.cutoff = from;
  v.cutoffEnd = to;
  v.resonance = 1.8f;
  v.seed = seed;
  Add(t, at, v);
}

void Thump(Track& t, float at, float gain, float pitch, uint32_t seed) {
  Note body;
  body.freq = 150.0f * pitch;
  body.freqEnd = 45.0f * pitch;
  // Longer than the 0.05 length, so the pitch drop finishes during the release, before the body
  // has faded.
  body.glideTime = 0.09f;
  body.length = 0.05f;
  body.gain = gain;
  body.env = {0.001f, 0.1f, 0.0f, 0.05f};
  Add(t, at, body);
  Note dull;
  dull.wave = Wave::Noise;
  dull.length = 0.03f;
  dull.gain = gain * 0.6f;
  dull.env = {0.001f, 0.035f, 0.0f, 0.02f};
  dull.filter = Filter::LowPass;
  dull.cutoff = 1400.0f * pitch;
  // Not scaled by pitch, so a very low pitch narrows the sweep: at 0.35 it runs only from 490 Hz
  // to 300 Hz.
  dull.cutoffEnd = 300.0f;
  dull.seed = seed;
  Add(t, at, dull);
}

void Metal(Track& t, float at, float base, float ring, float gain) {
  // Ratios of a struck bar: far from harmonic, which is what reads as metal.
  static constexpr float kRatios[] = {1.0f, 2.76f, 5.40f, 8.93f};
  static constexpr float kLevels[] = {1.0f, 0.6f, 0.35f, 0.2f};
  for (int i = 0; i < 4; ++i) {
    Note v;
    v.freq = base * kRatios[i];
    v.length = 0.01f;
    v.gain = gain * kLevels[i];
    // Higher partials fade sooner: a ring of 0.4 gives 0.4, 0.2, 0.13 and 0.1. The note itself
    // lasts just 0.01, so the ring time must also be the release for the tail to be heard.
    v.env = {0.001f, ring / (1.0f + i), 0.0f, ring / (1.0f + i)};
    Add(t, at, v);
  }
}

}  // namespace synth::instruments
