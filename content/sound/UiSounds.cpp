/*
 * Builds the game's short interface, pick-up and level start and end sounds from synthesised
 * notes. A recipe opens a Track of fixed length in seconds, adds notes and instrument phrases at
 * chosen times, runs echo or reverb over the sum where it wants them, and returns the track by
 * value. The one-shots pass last through a shared finishing step that sets the loudness and fades
 * the end; the fast clock tick is a loop and sets its level itself. Recipes share no mutable
 * state, and their seeds are fixed or derived from the arguments, so a call with the same
 * arguments gives the same samples.
 */
#include <cmath>

#include "content/sound/Instruments.h"
#include "content/sound/Recipes.h"

namespace synth::recipes {
namespace in = instruments;

namespace {
// Leaves headroom: several one-shots and the music add up in the mixer.
constexpr float kFxPeak = 0.6f;

// Because the peak is set here, the gains inside a recipe only decide the balance between its
// layers. The fade covers the last 0.01 s, which is 441 frames, so effects must be applied before
// this call.
Track Finish(Track t, float peak = kFxPeak) {
  Normalize(t, peak);
  FadeOut(t, 0.01f);
  return t;
}

// Sustain is 0, so the note dies away even while held, and glideTime stays 0, so the glide fills
// the whole length. Once the length is over, the release takes over with half the decay's time
// constant: length 0.01 with decay 0.35 is heard mostly as a 0.175 s ring. Equal from and to give
// a steady pitch.
Note Blip(float from, float to, float length, float gain, float decay, Wave wave = Wave::Sine) {
  Note n;
  n.wave = wave;
  n.freq = from;
  n.freqEnd = to;
  n.length = length;
  n.gain = gain;
  n.env = {0.001f, decay, 0.0f, decay * 0.5f};
  return n;
}

// Three layers start together: a bright falling sine, a burst of band-passed noise for the knock,
// and a quieter low sine that rings about twice as long. The pitch factor scales all three, so a
// tick keeps its character when moved up or down.
void Tick(Track& t, float at, float pitch, float gain, uint32_t seed) {
  Add(t, at, Blip(1900.0f * pitch, 1650.0f * pitch, 0.01f, gain, 0.016f));
  Note wood;
  wood.wave = Wave::Noise;
  wood.length = 0.006f;
  wood.gain = gain * 0.7f;
  wood.env = {0.0005f, 0.008f, 0.0f, 0.004f};
  wood.filter = Filter::BandPass;
  wood.cutoff = 2600.0f * pitch;
  wood.resonance = 3.0f;
  wood.seed = seed;
  Add(t, at, wood);
  Add(t, at, Blip(820.0f * pitch, 780.0f * pitch, 0.01f, gain * 0.35f, 0.03f));
}

// Cubic ease-in-out, the wheel's turn.
float EaseInOutCubic(float x) {
  // Both halves meet at 0.5 when x is 0.5, and the curve rises throughout 0 to 1, which the search
  // in SpinWheel relies on.
  return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow(-2.0f * x + 2.0f, 3.0f) / 2.0f;
}
}  // namespace

Track ButtonClick() {
  Track t(0.08f);
  Add(t, 0.0f, Blip(1800.0f, 1200.0f, 0.012f, 0.7f, 0.014f));
  Add(t, 0.0f, Blip(900.0f, 850.0f, 0.01f, 0.3f, 0.022f, Wave::Triangle));
  return Finish(t, 0.55f);
}

Track RewardClick() {
  Track t(0.16f);
  Add(t, 0.0f, Blip(1320.0f, 1320.0f, 0.01f, 0.5f, 0.05f));
  Add(t, 0.0f, Blip(1980.0f, 1980.0f, 0.01f, 0.35f, 0.045f));
  // The three pitches are a root, its fifth (1.5 times) and its octave (2 times); the octave
  // enters 5 ms late.
  Add(t, 0.005f, Blip(2640.0f, 2640.0f, 0.01f, 0.1f, 0.03f, Wave::Square));
  return Finish(t, 0.55f);
}

Track ClockTick() {
  Track t(0.1f);
  Tick(t, 0.0f, 1.0f, 0.6f, 21);
  return Finish(t, 0.55f);
}

Track ClockTickFast() {
  Track t(1.0f, true);
  // Ticks fall at 0, 0.25, 0.5 and 0.75 s, alternating between full and 0.8 pitch. The loop is
  // exactly 1 s, so the gap across the loop point is also 0.25 s; changing the count or spacing
  // means changing the length too.
  for (int i = 0; i < 4; ++i) Tick(t, i * 0.25f, i % 2 ? 0.8f : 1.0f, 0.5f, 30 + i);
  // No fade here: it would dip the sound at every pass of the loop, whose tails already wrap to
  // the start.
  Normalize(t, 0.5f);
  return t;
}

Track SpinWheel() {
  // The wheel turns five times and a bit (about 1840 degrees) in 3 s; it ticks past each
  // of its eight slots, fast in the middle of the turn and slowing to a stop.
  constexpr float kTurn = 3.0f;
  // 1840 / 45 is 40.9, cut to 40 ticks. The last stands for 1800 degrees, 0.978 of the turn, which
  // the easing reaches at about 2.47 s.
  constexpr float kDegrees = 1840.0f;
  Track t(kTurn + 0.25f);
  const int slots = static_cast<int>(kDegrees / 45.0f);
  for (int k = 1; k <= slots; ++k) {
    const float target = k * 45.0f / kDegrees;
    float lo = 0.0f, hi = 1.0f;
    // Finds the time at which the eased turn reaches this slot by halving the interval, since the
    // curve only rises. The eased value at lo stays below target and at hi stays at or above it;
    // 24 halvings leave an error far smaller than one sample.
    for (int step = 0; step < 24; ++step) {
      float mid = 0.5f * (lo + hi);
      (EaseInOutCubic(mid) < target ? lo : hi) = mid;
    }
    // Cycles through 0.95, 1.0 and 1.05 so that neighbouring ticks differ slightly.
    const float pitch = 0.95f + 0.1f * static_cast<float>(k % 3) / 2.0f;
    Tick(t, lo * kTurn, pitch * 1.3f, 0.4f, 40 + k);
  }
  Reverb(t, 0.12f, 0.3f);
  return Finish(t, 0.5f);
}

Track Coin() {
  Track t(0.6f);
  in::Chip(t, 0.0f, 0.07f, 83, 0.35f, 0.5f);  // B5
  Note high;
  high.wave = Wave::Square;
  high.duty = 0.5f;
  high.freq = Hz(88);  // E6
  high.length = 0.05f;
  high.gain = 0.35f;
  high.env = {0.002f, 0.3f, 0.0f, 0.12f};
  high.filter = Filter::LowPass;
  high.cutoff = 7000.0f;
  Add(t, 0.07f, high);
  // The same note is reused as a quiet sine an octave up, keeping its envelope and filter.
  high.wave = Wave::Sine;
  high.freq *= 2.0f;
  high.gain = 0.15f;
  Add(t, 0.07f, high);
  in::Sparkle(t, 0.09f, 0.25f, 5, 0.12f, 5);
  Echo(t, 0.085f, 0.3f, 0.25f);
  return Finish(t, 0.5f);
}

Track CollectCoin() {
  Track t(0.35f);
  in::Chip(t, 0.0f, 0.045f, 88, 0.3f, 0.5f);
  in::Chip(t, 0.045f, 0.08f, 95, 0.3f, 0.5f);
  in::Sparkle(t, 0.06f, 0.12f, 3, 0.1f, 9);
  return Finish(t, 0.5f);
}

Track CollectSpeed() {
  Track t(0.5f);
  Note zip;
  zip.wave = Wave::Saw;
  zip.freq = 220.0f;
  zip.freqEnd = 1700.0f;
  zip.length = 0.28f;
  zip.gain = 0.3f;
  zip.env = {0.01f, 0.3f, 0.6f, 0.06f};
  zip.filter = Filter::LowPass;
  zip.cutoff = 900.0f;
  // The filter opens over the same 0.28 s as the pitch climbs, so the sound brightens as it rises.
  zip.cutoffEnd = 6000.0f;
  Add(t, 0.0f, zip);
  in::Whoosh(t, 0.0f, 0.3f, 800.0f, 5000.0f, 0.35f, 17);
  return Finish(t);
}

Track PowerUp() {
  Track t(0.75f);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    in::Chip(t, i * 0.06f, 0.07f, notes[i], 0.22f);
    // A triangle an octave below each chip note gives it weight. Notes start 0.06 s apart but last
    // 0.07 s, so they overlap slightly.
    Note body = Blip(Hz(notes[i] - 12), Hz(notes[i] - 12), 0.07f, 0.15f, 0.1f, Wave::Triangle);
    Add(t, i * 0.06f, body);
  }
  Echo(t, 0.07f, 0.35f, 0.3f);
  return Finish(t);
}

Track ShopPurchase() {
  Track t(0.95f);
  in::Thump(t, 0.0f, 0.4f, 1.4f, 23);
  // The bell of a till.
  for (int n : {84, 88, 91}) {
    Note bell = Blip(Hz(n), Hz(n), 0.01f, 0.22f, 0.35f);
    Add(t, 0.06f, bell);
    // A partial at 2.76 times the pitch is not a whole multiple, which gives the struck-metal
    // colour of a bell.
    bell.freq *= 2.76f;
    bell.gain = 0.05f;
    bell.env.decay = 0.12f;
    Add(t, 0.06f, bell);
  }
  in::Sparkle(t, 0.1f, 0.35f, 7, 0.1f, 31);
  Reverb(t, 0.15f, 0.4f);
  return Finish(t);
}

Track OpenChest() {
  Track t(1.3f);
  // A creak is a hinge sticking and slipping: a buzz whose rate wanders, heard through the
  // ringing of the wooden lid.
  for (int layer = 0; layer < 2; ++layer) {
    Note creak;
    creak.wave = Wave::Saw;
    // One layer climbs from 48 to 75 Hz while the other, 0.08 s later, sinks from 62 to 40 Hz.
    // With different vibrato rates too, they don't move in step.
    creak.freq = layer ? 62.0f : 48.0f;
    creak.freqEnd = layer ? 40.0f : 75.0f;
    creak.length = 0.5f;
    creak.gain = 0.5f;
    creak.env = {0.06f, 0.5f, 0.7f, 0.05f};
    creak.vibratoHz = 9.0f + 4.0f * layer;
    creak.vibratoSemitones = 1.2f;
    creak.filter = Filter::BandPass;
    creak.cutoff = layer ? 1500.0f : 850.0f;
    creak.resonance = 5.0f;
    Add(t, 0.02f + 0.08f * layer, creak);
  }
  // The thump lands at 0.58 s, just as the creaks end (0.52 s and 0.60 s).
  in::Thump(t, 0.58f, 0.35f, 1.2f, 41);
  in::Metal(t, 0.58f, 1900.0f, 0.05f, 0.08f);
  const int shine[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i)
    Add(t, 0.62f + 0.05f * i, Blip(Hz(shine[i]), Hz(shine[i]), 0.01f, 0.14f, 0.2f));
  in::Sparkle(t, 0.65f, 0.3f, 6, 0.08f, 43);
  Reverb(t, 0.15f, 0.5f);
  return Finish(t);
}

Track ChangeSize() {
  Track t(1.15f);
  Note grow;
  grow.wave = Wave::Square;
  grow.duty = 0.3f;
  grow.freq = 220.0f;
  grow.freqEnd = 880.0f;
  grow.length = 1.0f;
  grow.gain = 0.22f;
  grow.env = {0.05f, 1.0f, 0.8f, 0.06f};
  grow.vibratoHz = 7.0f;
  grow.vibratoSemitones = 0.25f;
  grow.filter = Filter::LowPass;
  grow.cutoff = 700.0f;
  grow.cutoffEnd = 4500.0f;
  Add(t, 0.0f, grow);
  grow.wave = Wave::Triangle;
  // Doubling both ends keeps the second layer an octave above the first throughout the glide.
  grow.freq *= 2.0f;
  grow.freqEnd *= 2.0f;
  grow.filter = Filter::None;
  grow.gain = 0.12f;
  Add(t, 0.0f, grow);
  in::Sparkle(t, 0.9f, 0.15f, 4, 0.1f, 47);
  return Finish(t);
}

Track Grab() {
  Track t(0.15f);
  Add(t, 0.0f, Blip(380.0f, 950.0f, 0.05f, 0.6f, 0.06f));
  Add(t, 0.0f, Blip(760.0f, 1900.0f, 0.04f, 0.12f, 0.03f, Wave::Triangle));
  return Finish(t, 0.5f);
}

Track GrabRelease() {
  Track t(0.25f);
  // Falls where Grab rises, so the pair reads as pick up and let go.
  Add(t, 0.0f, Blip(800.0f, 320.0f, 0.07f, 0.5f, 0.07f));
  in::Thump(t, 0.06f, 0.35f, 1.1f, 51);
  return Finish(t, 0.5f);
}

Track Revive() {
  Track t(1.1f);
  Note rise = Blip(Hz(60), Hz(84), 0.5f, 0.18f, 0.6f, Wave::Triangle);
  // Blip's sustain of 0 would let the two-octave rise fade on the way up; 0.6 keeps it audible to
  // the top.
  rise.env.sustain = 0.6f;
  Add(t, 0.0f, rise);
  const int chord[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) in::Chip(t, 0.35f + 0.07f * i, 0.35f, chord[i], 0.1f);
  in::Sparkle(t, 0.5f, 0.4f, 8, 0.08f, 53);
  Reverb(t, 0.25f, 0.6f);
  return Finish(t);
}

Track StartCrewmate() {
  Track t(0.95f);
  in::Chip(t, 0.0f, 0.12f, 67, 0.25f);
  in::Chip(t, 0.14f, 0.45f, 72, 0.25f);
  in::Pad(t, 0.14f, 0.45f, {60, 64, 67}, 0.09f);
  in::Bass(t, 0.14f, 0.45f, 48, 0.3f);
  Reverb(t, 0.2f, 0.5f);
  return Finish(t);
}

Track StartImpostor() {
  Track t(1.0f);
  Note low;
  low.wave = Wave::Saw;
  low.freq = Hz(50);
  // Six semitones down while the filter closes from 1200 to 300 Hz, so the note darkens as it
  // sinks.
  low.freqEnd = Hz(44);
  low.length = 0.6f;
  low.gain = 0.4f;
  low.env = {0.02f, 0.5f, 0.5f, 0.15f};
  low.filter = Filter::LowPass;
  low.cutoff = 1200.0f;
  low.cutoffEnd = 300.0f;
  Add(t, 0.0f, low);
  in::Thump(t, 0.0f, 0.6f, 0.6f, 55);
  in::Pad(t, 0.0f, 0.6f, {50, 53, 56}, 0.08f);
  Reverb(t, 0.25f, 0.7f);
  return Finish(t);
}

Track OverTime() {
  Track t(1.0f);
  // Each pass plays a high and a lower note 0.14 s apart; the last one starts at 0.74 s.
  for (int i = 0; i < 3; ++i) {
    in::Chip(t, i * 0.3f, 0.13f, 81, 0.22f, 0.5f);
    in::Chip(t, i * 0.3f + 0.14f, 0.12f, 76, 0.22f, 0.5f);
  }
  return Finish(t);
}

Track WinJingle() {
  // A rising C major arpeggio that lands on a held chord.
  Track t(2.2f);
  // The beat of the whole jingle: the run takes steps 0 to 3, a pick-up note step 4, and the chord
  // lands on step 5 at 0.55 s.
  const float step = 0.11f;
  const int run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    in::Chip(t, i * step, step * 0.9f, run[i], 0.18f);
    in::Bass(t, i * step, step * 0.9f, run[i] - 24, 0.12f);
  }
  in::Chip(t, 4 * step, 0.08f, 79, 0.16f);
  in::Chip(t, 5 * step, 0.9f, 84, 0.2f);
  in::Lead(t, 5 * step, 0.9f, 88, 0.1f);
  in::Pad(t, 5 * step, 0.9f, {60, 64, 67, 72}, 0.07f);
  in::Bass(t, 5 * step, 0.9f, 48, 0.25f);
  Kick(t, 5 * step, 0.4f);
  in::Sparkle(t, 5 * step, 0.6f, 9, 0.08f, 57);
  // The delay equals one step, so repeats fall on the beat; change both together. Reverb follows,
  // so the repeats get it as well.
  Echo(t, 0.11f, 0.25f, 0.2f);
  Reverb(t, 0.2f, 0.6f);
  return Finish(t);
}

Track LosePhrase() {
  // Three notes falling by half steps, then a long wobbling one: the sad trombone's shape.
  Track t(2.1f);
  const int fall[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    Note n;
    n.wave = Wave::Saw;
    n.freq = Hz(static_cast<float>(fall[i]));
    n.length = 0.3f;
    n.gain = 0.25f;
    n.env = {0.03f, 0.3f, 0.7f, 0.05f};
    n.filter = Filter::LowPass;
    n.cutoff = 1800.0f;
    n.cutoffEnd = 900.0f;
    Add(t, i * 0.34f, n);
  }
  Note last;
  last.wave = Wave::Saw;
  last.freq = Hz(64);
  last.freqEnd = Hz(63);
  last.length = 0.95f;
  last.gain = 0.25f;
  last.env = {0.03f, 0.6f, 0.7f, 0.2f};
  last.vibratoHz = 5.0f;
  last.vibratoSemitones = 0.45f;
  last.filter = Filter::LowPass;
  last.cutoff = 1800.0f;
  last.cutoffEnd = 500.0f;
  // Starts at three times the 0.34 s spacing, so the long note arrives in time as the fourth.
  Add(t, 1.02f, last);
  in::Pad(t, 1.02f, 0.9f, {52, 55, 60}, 0.05f);
  Reverb(t, 0.25f, 0.6f);
  return Finish(t);
}

Track GirlTwerk(int variant) {
  static constexpr float kPitch[] = {1.0f, 1.22f, 0.86f};
  static constexpr float kWobble[] = {14.0f, 18.0f, 11.0f};
  // Variants repeat after three, so 4 sounds like 1. The value must not be negative, since % keeps
  // the sign and the result is an index.
  const float p = kPitch[variant % 3];
  Track t(0.5f);
  Note boing;
  boing.freq = 220.0f * p;
  boing.freqEnd = 340.0f * p;
  // The pitch settles after 0.12 s of the 0.3 s, leaving the wobble to play around a steady note.
  boing.glideTime = 0.12f;
  boing.length = 0.3f;
  boing.gain = 0.5f;
  boing.env = {0.004f, 0.25f, 0.2f, 0.06f};
  boing.vibratoHz = kWobble[variant % 3];
  boing.vibratoSemitones = 1.6f;
  Add(t, 0.0f, boing);
  boing.wave = Wave::Triangle;
  boing.freq *= 2.0f;
  boing.freqEnd *= 2.0f;
  boing.gain = 0.15f;
  Add(t, 0.0f, boing);
  return Finish(t);
}

Track GirlWin(int variant) {
  // Three quick upward chirps: a delighted "yay".
  static constexpr int kNotes[3][3] = {{84, 88, 91}, {79, 84, 88}, {88, 91, 96}};
  Track t(0.75f);
  for (int i = 0; i < 3; ++i) {
    // Taken an octave below the table. Each chirp sweeps from 0.8 to 1.15 of this pitch, and the
    // sine layer below uses doubled figures to stay an octave above it.
    const float f = Hz(static_cast<float>(kNotes[variant % 3][i] - 12));
    Note chirp = Blip(f * 0.8f, f * 1.15f, 0.07f, 0.3f, 0.09f, Wave::Triangle);
    chirp.vibratoHz = 9.0f;
    chirp.vibratoSemitones = 0.3f;
    Add(t, i * 0.085f, chirp);
    Add(t, i * 0.085f, Blip(f * 1.6f, f * 2.3f, 0.05f, 0.1f, 0.05f));
  }
  in::Sparkle(t, 0.3f, 0.2f, 4, 0.07f, 61 + variant);
  Reverb(t, 0.12f, 0.4f);
  return Finish(t);
}

Track GirlLose() {
  Track t(1.1f);
  Note aww;
  aww.wave = Wave::Triangle;
  aww.freq = 620.0f;
  aww.freqEnd = 360.0f;
  aww.length = 0.75f;
  aww.gain = 0.35f;
  aww.env = {0.05f, 0.6f, 0.6f, 0.12f};
  aww.vibratoHz = 5.0f;
  aww.vibratoSemitones = 0.5f;
  Add(t, 0.0f, aww);
  // Scaling start and end alike holds the interval steady during the fall.
  aww.freq *= 0.84f;  // a minor third below
  aww.freqEnd *= 0.84f;
  aww.gain = 0.2f;
  Add(t, 0.0f, aww);
  Reverb(t, 0.18f, 0.5f);
  return Finish(t);
}

}  // namespace synth::recipes
