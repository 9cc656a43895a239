#pragma once

#include <cstdint>
#include <vector>

#include "content/sound/Synth.h"

// The voices the music and the jingles are played with. Pitches are MIDI note numbers
// (60 = middle C); times and lengths are seconds.
namespace synth::instruments {

// Beat times of a tempo.
struct Tempo {
  float bpm;
  float Beat(float beats) const { return beats * 60.0f / bpm; }
  float Bars(float bars, int beatsPerBar = 4) const { return Beat(bars * beatsPerBar); }
};

// Slow, wide chord of detuned triangles.
void Pad(Track& t, float at, float length, const std::vector<int>& notes, float gain = 0.06f);
// Round bass: triangle with a sine an octave below.
void Bass(Track& t, float at, float length, int note, float gain = 0.22f);
// Short plucked square whose filter closes as it rings.
void Pluck(Track& t, float at, float length, int note, float gain = 0.08f);
// Singing lead with a little vibrato.
void Lead(Track& t, float at, float length, int note, float gain = 0.1f);
// Bell-like electric piano.
void EPiano(Track& t, float at, float length, const std::vector<int>& notes, float gain = 0.07f);
// Brassy low voice.
void Tuba(Track& t, float at, float length, int note, float gain = 0.2f);
// Bright square tone for jingles.
void Chip(Track& t, float at, float length, int note, float gain = 0.12f, float duty = 0.25f);
// A handful of short, high, random pings: what makes coins and rewards sparkle.
void Sparkle(Track& t, float at, float spread, int count, float gain, uint32_t seed);
// Band-passed noise sweeping from `from` to `to` Hz: a swing through the air.
void Whoosh(Track& t, float at, float length, float from, float to, float gain, uint32_t seed);
// A body blow: a falling low sine with a muffled noise burst.
void Thump(Track& t, float at, float gain, float pitch = 1.0f, uint32_t seed = 3);
// Inharmonic ringing partials of struck metal, `base` Hz.
void Metal(Track& t, float at, float base, float ring, float gain);

}  // namespace synth::instruments
