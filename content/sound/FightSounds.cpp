/*
 * Synthesises the fight sounds: a recipe opens a Track of fixed length, mixes in instrument calls
 * and hand-built notes at chosen start times, and returns it through Finish, which sets the level
 * and the ending. Recipes that take a variant or colour use it to shift pitch and to pick noise
 * seeds, while the others use literal seeds. The footstep loop skips Finish, because a fade at its
 * end would be heard on every repeat.
 */
#include "content/sound/Instruments.h"
#include "content/sound/Recipes.h"

namespace synth::recipes {
namespace in = instruments;

namespace {
// Gains inside a recipe only balance its layers against each other, since the finished mix is
// scaled to this peak.
constexpr float kFxPeak = 0.7f;

// The short closing fade keeps a tail that is still sounding at the track's end from stopping with
// a click.
Track Finish(Track t, float peak = kFxPeak) {
  Normalize(t, peak);
  FadeOut(t, 0.01f);
  return t;
}

// Pitch and grain per member of a set.
constexpr float kVariantPitch[] = {1.0f, 0.86f, 1.14f};
// Wraps round, so variant 3 sounds at the pitch of variant 0. The variant must not be negative, as
// the remainder is used as an index.
float VariantPitch(int variant) { return kVariantPitch[variant % 3]; }
// Gives each layer its own noise by family number: Seed(2, 1) is 194 + 13 + 1 = 208. The variant
// is not wrapped here, so variant 3 repeats a pitch but not the grain. A new layer should take an
// unused family.
uint32_t Seed(int family, int variant) {
  return static_cast<uint32_t>(family * 97 + variant * 13 + 1);
}

void Crack(Track& t, float at, float cutoff, float gain, uint32_t seed) {
  Note n;
  n.wave = Wave::Noise;
  n.length = 0.012f;
  n.gain = gain;
  n.env = {0.0005f, 0.02f, 0.0f, 0.01f};
  n.filter = Filter::BandPass;
  n.cutoff = cutoff;
  n.resonance = 1.5f;
  n.seed = seed;
  Add(t, at, n);
}

// The envelope's decay equals the note's length, so the level sinks slowly over the whole growl
// while the pitch and the filter slide down with it.
void Growl(Track& t, float at, float length, float from, float to, float gain) {
  Note g;
  g.wave = Wave::Saw;
  g.freq = from;
  g.freqEnd = to;
  g.length = length;
  g.gain = gain;
  g.env = {0.03f, length, 0.7f, 0.15f};
  g.vibratoHz = 5.0f;
  g.vibratoSemitones = 0.6f;
  g.detuneCents = 15.0f;
  g.filter = Filter::LowPass;
  g.cutoff = 1000.0f;
  g.cutoffEnd = 220.0f;
  Add(t, at, g);
}
}  // namespace

Track Punch(int variant) {
  const float p = VariantPitch(variant);
  Track t(0.35f);
  in::Thump(t, 0.0f, 0.9f, p, Seed(1, variant));
  Crack(t, 0.0f, 2200.0f * p, 0.3f, Seed(2, variant));
  return Finish(t);
}

Track AxeSwing(int variant) {
  const float p = VariantPitch(variant);
  Track t(0.55f);
  in::Whoosh(t, 0.0f, 0.18f, 500.0f * p, 2200.0f * p, 0.5f, Seed(3, variant));
  // The hit starts at 0.17, just before the 0.18 whoosh ends, so swing and impact join without a
  // gap. Anything timed to the blow must allow for that delay.
  in::Thump(t, 0.17f, 0.9f, 0.75f * p, Seed(4, variant));
  Crack(t, 0.17f, 1200.0f * p, 0.45f, Seed(5, variant));
  return Finish(t);
}

Track DaggerStab(int variant) {
  const float p = VariantPitch(variant);
  Track t(0.4f);
  in::Whoosh(t, 0.0f, 0.1f, 1500.0f * p, 5000.0f * p, 0.45f, Seed(6, variant));
  in::Metal(t, 0.09f, 3100.0f * p, 0.12f, 0.2f);
  in::Thump(t, 0.09f, 0.5f, 1.3f * p, Seed(7, variant));
  return Finish(t);
}

Track HammerSmash(int variant) {
  const float p = VariantPitch(variant);
  Track t(0.6f);
  in::Whoosh(t, 0.0f, 0.22f, 300.0f * p, 1200.0f * p, 0.45f, Seed(8, variant));
  // Full gain at 0.6 of the normal pitch makes this the heaviest of the weapon hits; for variant 0
  // the body falls from 90 Hz to 27 Hz.
  in::Thump(t, 0.2f, 1.0f, 0.6f * p, Seed(9, variant));
  in::Metal(t, 0.2f, 520.0f * p, 0.15f, 0.25f);
  return Finish(t);
}

Track SwordSlash(int variant) {
  const float p = VariantPitch(variant);
  Track t(0.6f);
  in::Whoosh(t, 0.0f, 0.15f, 800.0f * p, 3500.0f * p, 0.5f, Seed(10, variant));
  in::Metal(t, 0.14f, 1200.0f * p, 0.35f, 0.3f);
  in::Thump(t, 0.14f, 0.55f, 1.1f * p, Seed(11, variant));
  return Finish(t);
}

Track StickDie(int variant) {
  const float p = VariantPitch(variant);
  Track t(0.8f);
  Note oof;
  oof.wave = Wave::Saw;
  oof.freq = 260.0f * p;
  oof.freqEnd = 90.0f * p;
  // The glide outlasts the 0.3 length and ends within the 0.06 release, so the voice is still
  // falling as it fades. The thump at 0.34 then lands just as it dies out.
  oof.glideTime = 0.35f;
  oof.length = 0.3f;
  oof.gain = 0.4f;
  oof.env = {0.01f, 0.3f, 0.5f, 0.06f};
  oof.vibratoHz = 6.0f;
  oof.vibratoSemitones = 0.3f;
  oof.filter = Filter::LowPass;
  oof.cutoff = 1800.0f;
  oof.cutoffEnd = 500.0f;
  Add(t, 0.0f, oof);
  in::Thump(t, 0.34f, 0.8f, 0.7f * p, Seed(12, variant));
  return Finish(t);
}

Track BossAttack() {
  Track t(0.85f);
  in::Whoosh(t, 0.0f, 0.3f, 200.0f, 1500.0f, 0.55f, 71);
  in::Thump(t, 0.28f, 1.0f, 0.5f, 72);
  // A second, lower thump 0.02 after the first thickens the blow rather than sounding like another
  // hit.
  in::Thump(t, 0.3f, 0.6f, 0.35f, 73);
  Crack(t, 0.28f, 900.0f, 0.5f, 74);
  // Applied before Finish so that the reverb counts towards the peak and its tail gets the closing
  // fade.
  Reverb(t, 0.12f, 0.5f);
  return Finish(t);
}

Track BossDie() {
  Track t(1.5f);
  Growl(t, 0.0f, 1.0f, 110.0f, 40.0f, 0.45f);
  in::Thump(t, 0.7f, 0.8f, 0.5f, 75);
  in::Thump(t, 1.0f, 0.6f, 0.45f, 76);
  Reverb(t, 0.2f, 0.6f);
  return Finish(t);
}

Track BigBossDie() {
  Track t(2.4f);
  Growl(t, 0.0f, 1.5f, 95.0f, 30.0f, 0.45f);
  Note fall;
  fall.wave = Wave::Square;
  fall.duty = 0.4f;
  fall.freq = 420.0f;
  fall.freqEnd = 60.0f;
  fall.length = 1.5f;
  fall.gain = 0.12f;
  fall.env = {0.02f, 1.2f, 0.5f, 0.2f};
  fall.filter = Filter::LowPass;
  fall.cutoff = 2500.0f;
  fall.cutoffEnd = 300.0f;
  Add(t, 0.1f, fall);
  Note blast;
  blast.wave = Wave::Noise;
  blast.length = 0.9f;
  blast.gain = 0.6f;
  blast.env = {0.005f, 0.5f, 0.0f, 0.2f};
  blast.filter = Filter::LowPass;
  blast.cutoff = 3000.0f;
  blast.cutoffEnd = 150.0f;
  blast.seed = 77;
  Add(t, 0.9f, blast);
  // Three falling impacts at 0.9, 1.25 and 1.6, with gains 0.9, 0.7 and 0.5. The first coincides
  // with the blast, and seeds 78 to 80 keep their noise different.
  for (int i = 0; i < 3; ++i) in::Thump(t, 0.9f + 0.35f * i, 0.9f - 0.2f * i, 0.4f, 78 + i);
  Reverb(t, 0.25f, 0.75f);
  return Finish(t);
}

Track WeaponGet(WeaponKind kind) {
  struct Voice {
    float metal;
    float ring;
    int from;
  };
  // Indexed by the value of WeaponKind, so the rows must follow the enum's order and a new kind
  // needs a row of its own.
  static constexpr Voice kVoices[] = {
      {700.0f, 0.25f, 67},   // axe: a heavy ring
      {2400.0f, 0.15f, 79},  // dagger: a thin glint
      {420.0f, 0.2f, 62},    // hammer: a dull clank
      {1500.0f, 0.4f, 72},   // sword: a bright, long ring
  };
  const Voice& v = kVoices[static_cast<int>(kind)];
  Track t(0.65f);
  in::Chip(t, 0.0f, 0.06f, v.from, 0.2f);
  // Seven semitones above the first note, a rising fifth: the axe goes from 67 to 74.
  in::Chip(t, 0.06f, 0.14f, v.from + 7, 0.2f);
  in::Metal(t, 0.05f, v.metal, v.ring, 0.3f);
  in::Whoosh(t, 0.0f, 0.08f, 2000.0f, 6000.0f, 0.2f, 81 + static_cast<uint32_t>(kind));
  Echo(t, 0.06f, 0.25f, 0.2f);
  return Finish(t);
}

Track TrapBear() {
  Track t(0.6f);
  Note snap;
  snap.wave = Wave::Noise;
  snap.length = 0.015f;
  snap.gain = 0.8f;
  snap.env = {0.0005f, 0.02f, 0.0f, 0.01f};
  snap.filter = Filter::HighPass;
  snap.cutoff = 2000.0f;
  snap.seed = 85;
  Add(t, 0.0f, snap);
  in::Metal(t, 0.0f, 600.0f, 0.25f, 0.35f);
  in::Thump(t, 0.0f, 0.6f, 0.9f, 86);
  return Finish(t);
}

Track TrapSaw() {
  Track t(0.8f);
  Note whirr;
  whirr.wave = Wave::Saw;
  whirr.freq = 180.0f;
  whirr.freqEnd = 115.0f;
  whirr.length = 0.6f;
  whirr.gain = 0.3f;
  whirr.env = {0.01f, 0.6f, 0.7f, 0.08f};
  // Far faster than a musical vibrato, so it is heard as a rattle instead of a wavering pitch.
  whirr.vibratoHz = 25.0f;
  whirr.vibratoSemitones = 0.7f;
  whirr.filter = Filter::LowPass;
  whirr.cutoff = 3500.0f;
  Add(t, 0.0f, whirr);
  // Reuses the same note an octave up, 360 Hz falling to 230 Hz. Envelope, vibrato and filter
  // carry over from the first layer, so changes to them above affect both.
  whirr.wave = Wave::Square;
  whirr.duty = 0.2f;
  whirr.freq *= 2.0f;
  whirr.freqEnd *= 2.0f;
  whirr.gain = 0.1f;
  Add(t, 0.0f, whirr);
  Note grind;
  grind.wave = Wave::Noise;
  grind.length = 0.6f;
  grind.gain = 0.22f;
  grind.env = {0.01f, 0.6f, 0.6f, 0.08f};
  grind.filter = Filter::BandPass;
  grind.cutoff = 3000.0f;
  grind.cutoffEnd = 2000.0f;
  grind.resonance = 1.5f;
  grind.seed = 87;
  Add(t, 0.0f, grind);
  return Finish(t);
}

Track ColourAttack(int colour) {
  static constexpr float kPitch[] = {1.0f, 0.9f, 0.8f, 1.15f};
  static constexpr float kAir[] = {1800.0f, 1400.0f, 1100.0f, 2400.0f};
  const float p = kPitch[colour % 4];
  Track t(0.45f);
  // The sweep climbs from 40 percent of the colour's air value to the full value: 720 Hz to 1800
  // Hz for colour 0.
  in::Whoosh(t, 0.0f, 0.13f, kAir[colour % 4] * 0.4f, kAir[colour % 4], 0.45f, Seed(13, colour));
  in::Thump(t, 0.12f, 0.85f, p, Seed(14, colour));
  Crack(t, 0.12f, 2000.0f * p, 0.3f, Seed(15, colour));
  return Finish(t);
}

Track ColourDie(int colour) {
  // Holds the same pitches as the table in ColourAttack; change both together to keep a colour's
  // attack and death in tune.
  static constexpr float kPitch[] = {1.0f, 0.9f, 0.8f, 1.15f};
  static constexpr Wave kWave[] = {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Triangle};
  const float p = kPitch[colour % 4];
  Track t(0.55f);
  Note pop;
  pop.wave = kWave[colour % 4];
  // Matters only for the square wave of colour 2.
  pop.duty = 0.3f;
  pop.freq = 620.0f * p;
  pop.freqEnd = 140.0f * p;
  pop.length = 0.18f;
  pop.gain = 0.35f;
  pop.env = {0.003f, 0.15f, 0.3f, 0.05f};
  pop.filter = Filter::LowPass;
  pop.cutoff = 3000.0f;
  Add(t, 0.0f, pop);
  Note splat;
  splat.wave = Wave::Noise;
  splat.length = 0.06f;
  splat.gain = 0.4f;
  splat.env = {0.001f, 0.06f, 0.0f, 0.03f};
  splat.filter = Filter::LowPass;
  splat.cutoff = 1500.0f * p;
  splat.seed = Seed(16, colour);
  Add(t, 0.0f, splat);
  in::Thump(t, 0.2f, 0.7f, 0.8f * p, Seed(17, colour));
  return Finish(t);
}

Track FootstepLoop() {
  // Two steps, left and right, per loop of a brisk walk.
  Track t(0.64f, true);
  for (int step = 0; step < 2; ++step) {
    // Half the 0.64 loop, so the gap from the second step to the next repeat equals the gap
    // between the two steps.
    const float at = step * 0.32f;
    Note scuff;
    scuff.wave = Wave::Noise;
    scuff.length = 0.03f;
    scuff.gain = 0.5f;
    scuff.env = {0.002f, 0.04f, 0.0f, 0.02f};
    scuff.filter = Filter::LowPass;
    scuff.cutoff = step ? 800.0f : 650.0f;
    scuff.cutoffEnd = 200.0f;
    scuff.seed = 90 + step;
    Add(t, at, scuff);
    Note heel;
    heel.freq = step ? 125.0f : 110.0f;
    heel.freqEnd = 60.0f;
    heel.length = 0.02f;
    heel.gain = 0.4f;
    heel.env = {0.001f, 0.04f, 0.0f, 0.02f};
    Add(t, at, heel);
  }
  // Lower than kFxPeak, so the constantly repeating steps sit beneath the hits.
  Normalize(t, 0.45f);
  return t;
}

}  // namespace synth::recipes
