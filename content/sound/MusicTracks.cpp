/*
 * Writes out the game's looping music as note lists and renders each piece to a finished track. A
 * track function sets a tempo, usually a table of one chord per bar, and a list of layers; Loop
 * renders the layers side by side, each into a track of its own, and mixes them, then Master adds
 * reverb and sets the final level. Positions stay in beats until the Tempo turns them into seconds
 * at the call that places a note. The layers capture chords and tempo by reference and only read
 * them, which is what lets them run on several threads.
 */
#include <functional>
#include <initializer_list>
#include <vector>

#include "content/sound/Instruments.h"
#include "content/sound/Recipes.h"

namespace synth::recipes {
namespace in = instruments;

namespace {
// Below the effects, which play over it.
constexpr float kMusicPeak = 0.42f;

// A note with its start and length in beats, the start counted from the top of the loop.
// LevelMusicB also uses it for a bass figure, where the note is an offset from the chord's root
// and the beat counts from the start of the bar.
struct Step {
  int note;
  float beat;
  float beats;
};

// The voicing as absolute pitches, with the bass note kept apart because it lies in a lower
// register and need not match the lowest note: {55, 60, 64} over root 48 is a C chord with G at
// the bottom.
struct Chord {
  std::vector<int> notes;
  int root;
};

using Layer = std::function<void(Track&)>;

// The layers of a loop of `bars` bars, rendered side by side.
Track Loop(const in::Tempo& tempo, int bars, const std::vector<Layer>& layers) {
  // Bars have four beats, so 4 bars at 100 bpm are 16 beats of 0.6 s, or 9.6 s. The true marks the
  // track as looping: a note that rings past the end carries on from frame 0, and the reverb
  // starts from the tail the loop's end leaves behind.
  return Layers(tempo.Bars(static_cast<float>(bars)), true, layers);
}

// Reverb changes the peak, so levelling comes after it. As the loudest sample is scaled to
// kMusicPeak whatever the mix was, the gains in the layers only set the balance between voices;
// doubling them all would not make the music louder.
Track Master(Track t, float reverb, float room) {
  Reverb(t, reverb, room);
  Normalize(t, kMusicPeak);
  return t;
}

// The voice is called with the track, start and length in seconds, and the note. Callers wrap the
// instruments in lambdas because default arguments are lost when a function is passed as a value.
// Notes are held for 92% of their written length, which parts repeated pitches: a beat at 100 bpm
// is held for 0.552 of its 0.6 s.
template <class Voice>
void Melody(Track& t, const in::Tempo& tempo, std::initializer_list<Step> steps, Voice&& voice) {
  for (const Step& s : steps) voice(t, tempo.Beat(s.beat), tempo.Beat(s.beats) * 0.92f, s.note);
}

// Kick and snare positions are beats within the bar, from 0 up to 4; an empty list leaves that
// drum out, and a hatGain of 0 leaves out the hats. While hats play, hatEvery must be above zero
// or their loop would not advance. With 0.5, the hats at 0.5, 1.5, 2.5 and 3.5 have odd indices
// and get full gain, those on the beat 60%. Seeds move with the bar, and for hats with the
// position too, so the noise does not repeat exactly.
void Beat(Track& t, const in::Tempo& tempo, int bars, std::initializer_list<float> kicks,
          std::initializer_list<float> snares, float kickGain, float snareGain, float hatGain,
          float hatEvery, uint32_t seed) {
  for (int bar = 0; bar < bars; ++bar) {
    const float b0 = bar * 4.0f;
    for (float k : kicks) Kick(t, tempo.Beat(b0 + k), kickGain);
    for (float s : snares) Snare(t, tempo.Beat(b0 + s), snareGain, seed + bar);
    if (hatGain > 0.0f)
      for (float h = 0.0f; h < 4.0f; h += hatEvery)
        HiHat(t, tempo.Beat(b0 + h), hatGain * (static_cast<int>(h / hatEvery) % 2 ? 1.0f : 0.6f),
              0.03f, seed + 17 * bar + static_cast<uint32_t>(h * 8));
  }
}
}  // namespace

Track LobbyMusic() {
  // Easy-going C major: C, A minor, F, G.
  const in::Tempo tempo{100.0f};
  const std::vector<Chord> chords = {
      {{60, 64, 67}, 48}, {{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{55, 59, 62}, 43}};
  Track t = Loop(
      tempo, 4,
      {[&](Track& l) {
         for (int bar = 0; bar < 4; ++bar)
           in::Pad(l, tempo.Beat(bar * 4.0f), tempo.Beat(3.8f), chords[bar].notes, 0.035f);
       },
       [&](Track& l) {
         for (int bar = 0; bar < 4; ++bar) {
           const float b0 = bar * 4.0f;
           const Chord& c = chords[bar];
           in::Bass(l, tempo.Beat(b0), tempo.Beat(0.9f), c.root, 0.2f);
           in::Bass(l, tempo.Beat(b0 + 2.0f), tempo.Beat(0.9f), c.root, 0.18f);
           // The fifth above the root fills the last half beat and leads into the next bar: 55
           // over the C chord's 48, then 45 for A minor.
           in::Bass(l, tempo.Beat(b0 + 3.5f), tempo.Beat(0.4f), c.root + 7, 0.15f);
           // Indices into the chord's notes, one per half beat, so a chord here needs at least
           // three. Raised an octave, C major gives 72, 76, 79, 76, 72, 79, 76, 79.
           static constexpr int kArp[] = {0, 1, 2, 1, 0, 2, 1, 2};
           for (int i = 0; i < 8; ++i)
             in::Pluck(l, tempo.Beat(b0 + 0.5f * i), tempo.Beat(0.4f), c.notes[kArp[i]] + 12,
                       0.035f);
         }
       },
       [&](Track& l) {
         // The last step starts at beat 15 and lasts 1, so the tune fills the 16 beats exactly and
         // runs on into its first note.
         Melody(l, tempo,
                {{76, 0, 1},
                 {79, 1, 1},
                 {81, 2, 0.5f},
                 {79, 2.5f, 0.5f},
                 {76, 3, 1},
                 {72, 4, 1},
                 {74, 5, 0.5f},
                 {76, 5.5f, 0.5f},
                 {72, 6, 2},
                 {69, 8, 1},
                 {72, 9, 1},
                 {77, 10, 1},
                 {76, 11, 1},
                 {74, 12, 1.5f},
                 {76, 13.5f, 0.5f},
                 {74, 14, 1},
                 {71, 15, 1}},
                [](Track& tr, float at, float len, int n) { in::Lead(tr, at, len, n, 0.08f); });
       },
       [&](Track& l) {
         Beat(l, tempo, 4, {0.0f, 2.0f}, {1.0f, 3.0f}, 0.35f, 0.12f, 0.04f, 0.5f, 100);
       }});
  return Master(std::move(t), 0.25f, 0.7f);
}

Track LevelMusicA() {
  // Driving A minor: A minor, F, C, G with a four-on-the-floor beat.
  const in::Tempo tempo{128.0f};
  // One chord per bar, indexed by the bar number. Voicings stay close together, so the pad's notes
  // move by small steps from 53, 57, 60 to 55, 60, 64 to 55, 59, 62.
  const std::vector<Chord> chords = {
      {{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{55, 60, 64}, 48}, {{55, 59, 62}, 43}};
  Track t = Loop(
      tempo, 4,
      {[&](Track& l) {
         for (int bar = 0; bar < 4; ++bar) {
           const float b0 = bar * 4.0f;
           const Chord& c = chords[bar];
           in::Pad(l, tempo.Beat(b0), tempo.Beat(3.8f), c.notes, 0.025f);
           // Half-beat bass jumping between the root and its octave: 45, 57, 45, 57 over A minor.
           for (int i = 0; i < 8; ++i)
             in::Bass(l, tempo.Beat(b0 + 0.5f * i), tempo.Beat(0.4f), c.root + (i % 2 ? 12 : 0),
                      0.16f);
         }
       },
       [&](Track& l) {
         for (int bar = 0; bar < 4; ++bar) {
           const std::vector<int>& tones = chords[bar].notes;
           for (int i = 0; i < 16; ++i) {
             // The chord has three notes but the figure four, so the fourth is the lowest note two
             // octaves up: 69, 72, 76, 81 over A minor.
             const int n = i % 4 == 3 ? tones[0] + 24 : tones[i % 4] + 12;
             in::Pluck(l, tempo.Beat(bar * 4.0f + 0.25f * i), tempo.Beat(0.2f), n, 0.03f);
           }
         }
       },
       [&](Track& l) {
         Melody(l, tempo, {{81, 0, 0.75f}, {79, 0.75f, 0.25f}, {76, 1, 0.5f},  {72, 1.5f, 0.5f},
                           {74, 2, 0.5f},  {76, 2.5f, 1.5f},   {77, 4, 0.75f}, {76, 4.75f, 0.25f},
                           {72, 5, 0.5f},  {69, 5.5f, 0.5f},   {72, 6, 1},     {74, 7, 1},
                           {76, 8, 0.75f}, {74, 8.75f, 0.25f}, {72, 9, 0.5f},  {67, 9.5f, 0.5f},
                           {72, 10, 0.5f}, {76, 10.5f, 1.5f},  {74, 12, 0.5f}, {76, 12.5f, 0.5f},
                           {79, 13, 1},    {74, 14, 1},        {71, 15, 1}},
                [](Track& tr, float at, float len, int n) { in::Chip(tr, at, len, n, 0.06f); });
       },
       [&](Track& l) {
         // The snare list is empty; the claps below mark beats 1 and 3, counted from 0, in its
         // place.
         Beat(l, tempo, 4, {0.0f, 1.0f, 2.0f, 3.0f}, {}, 0.45f, 0.0f, 0.05f, 0.25f, 200);
         for (int bar = 0; bar < 4; ++bar)
           for (float b : {1.0f, 3.0f}) Clap(l, tempo.Beat(bar * 4.0f + b), 0.2f, 230 + bar);
       }});
  return Master(std::move(t), 0.15f, 0.5f);
}

Track LevelMusicB() {
  // Bouncy D minor: D minor, G, B flat, A, whose C sharp leads back to the top.
  const in::Tempo tempo{116.0f};
  const std::vector<Chord> chords = {
      {{62, 65, 69}, 50}, {{62, 67, 71}, 43}, {{58, 62, 65}, 46}, {{57, 61, 64}, 45}};
  Track t = Loop(
      tempo, 4,
      {[&](Track& l) {
         for (int bar = 0; bar < 4; ++bar) {
           const float b0 = bar * 4.0f;
           const Chord& c = chords[bar];
           // The notes are offsets from the bar's root: over D, root 50, they sound as 50, 62, 50,
           // 57, 62, 50. The beats count from the bar, hence the added b0.
           for (Step s : {Step{0, 0.0f, 0.7f}, Step{12, 0.75f, 0.25f}, Step{0, 1.5f, 0.5f},
                          Step{7, 2.5f, 0.5f}, Step{12, 3.0f, 0.4f}, Step{0, 3.5f, 0.4f}})
             in::Bass(l, tempo.Beat(b0 + s.beat), tempo.Beat(s.beats), c.root + s.note, 0.18f);
           in::EPiano(l, tempo.Beat(b0 + 0.5f), tempo.Beat(0.4f), c.notes, 0.04f);
           in::EPiano(l, tempo.Beat(b0 + 2.5f), tempo.Beat(0.4f), c.notes, 0.04f);
         }
       },
       [&](Track& l) {
         Melody(l, tempo, {{74, 0, 0.5f},    {77, 0.5f, 0.5f}, {81, 1, 1},        {79, 2, 0.5f},
                           {77, 2.5f, 0.5f}, {74, 3, 1},       {74, 4, 0.5f},     {79, 4.5f, 0.5f},
                           {83, 5, 1},       {81, 6, 1},       {79, 7, 1},        {77, 8, 0.5f},
                           {74, 8.5f, 0.5f}, {70, 9, 1},       {74, 10, 0.5f},    {77, 10.5f, 0.5f},
                           {82, 11, 1},      {81, 12, 1.5f},   {79, 13.5f, 0.5f}, {76, 14, 1},
                           {73, 15, 1}},
                [](Track& tr, float at, float len, int n) {
                  in::Chip(tr, at, len, n, 0.055f, 0.25f);
                });
         // Has to follow the melody, since it works on what the track already holds. Only this
         // layer's own track is passed in, so bass and drums stay dry. Three quarters of a beat at
         // 116 bpm is about 0.39 s.
         Echo(l, tempo.Beat(0.75f), 0.2f, 0.3f);
       },
       [&](Track& l) {
         Beat(l, tempo, 4, {0.0f, 1.5f, 2.5f}, {1.0f, 3.0f}, 0.42f, 0.16f, 0.045f, 0.5f, 300);
       }});
  return Master(std::move(t), 0.15f, 0.5f);
}

Track CastleMusic() {
  // Lounge: F major 7, E minor 7, D minor 7, C major 7 over a walking bass, swung.
  const in::Tempo tempo{90.0f};
  const std::vector<Chord> chords = {{{65, 69, 72, 76}, 41},
                                     {{64, 67, 71, 74}, 40},
                                     {{62, 65, 69, 72}, 38},
                                     {{60, 64, 67, 71}, 36}};
  // A row per bar and a note per beat: root, third, fifth, third of that bar's chord.
  static constexpr int kWalk[4][4] = {
      {41, 45, 48, 45}, {40, 43, 47, 43}, {38, 41, 45, 41}, {36, 40, 43, 40}};
  // Off-beats fall at about two thirds of the beat instead of half, roughly 0.44 s into a 0.67 s
  // beat. The tune below has its swung steps written out, as in 4.66 and 9.66, so a new value here
  // means changing those too.
  constexpr float kSwing = 0.66f;
  Track t = Loop(
      tempo, 4,
      {[&](Track& l) {
         for (int bar = 0; bar < 4; ++bar)
           in::EPiano(l, tempo.Beat(bar * 4.0f), tempo.Beat(1.4f), chords[bar].notes, 0.04f);
       },
       [&](Track& l) {
         // Answers the chord on the first beat: that one is held until 1.4, this one enters at
         // 1.66.
         for (int bar = 0; bar < 4; ++bar)
           in::EPiano(l, tempo.Beat(bar * 4.0f + 1.0f + kSwing), tempo.Beat(1.0f),
                      chords[bar].notes, 0.03f);
       },
       [&](Track& l) {
         for (int bar = 0; bar < 4; ++bar)
           for (int q = 0; q < 4; ++q)
             in::Bass(l, tempo.Beat(bar * 4.0f + q), tempo.Beat(0.85f), kWalk[bar][q], 0.2f);
       },
       [&](Track& l) {
         Melody(l, tempo,
                {{72, 0, 1},
                 {76, 1, 1},
                 {79, 2, 2},
                 {79, 4.66f, 1.33f},
                 {76, 6, 1},
                 {74, 7, 1},
                 {77, 8, 1},
                 {76, 9, 0.66f},
                 {74, 9.66f, 1.33f},
                 {72, 11, 1},
                 {71, 12, 2},
                 {67, 14, 1},
                 {69, 15, 1}},
                [](Track& tr, float at, float len, int n) { in::Lead(tr, at, len, n, 0.06f); });
       },
       [&](Track& l) {
         // Beat spaces its hats evenly and cannot swing them, so the drums are placed by hand. The
         // two seed ranges, 400 to 427 and 440 to 467, do not meet, which gives each hat its own
         // noise.
         for (int bar = 0; bar < 4; ++bar) {
           const float b0 = bar * 4.0f;
           for (int q = 0; q < 4; ++q) {
             HiHat(l, tempo.Beat(b0 + q), 0.03f, 0.06f, 400 + bar * 8 + q);
             HiHat(l, tempo.Beat(b0 + q + kSwing), 0.02f, 0.04f, 440 + bar * 8 + q);
           }
           Kick(l, tempo.Beat(b0), 0.25f);
           Kick(l, tempo.Beat(b0 + 2.0f), 0.2f);
         }
       }});
  return Master(std::move(t), 0.3f, 0.75f);
}

Track GirlWinMusic() {
  // A two-bar party loop: C, then F and G.
  const in::Tempo tempo{124.0f};
  // Beats 0 to 3 are C, 4 and 5 are F, 6 and 7 are G. The stab chords below split at the same
  // beats, so the two have to change together.
  auto rootOf = [](int beat) { return beat < 4 ? 48 : (beat < 6 ? 41 : 43); };
  Track t = Loop(
      tempo, 2,
      {[&](Track& l) {
         for (int beat = 0; beat < 8; ++beat) {
           in::Bass(l, tempo.Beat(beat), tempo.Beat(0.4f), rootOf(beat), 0.16f);
           in::Bass(l, tempo.Beat(beat + 0.5f), tempo.Beat(0.4f), rootOf(beat) + 12, 0.16f);
           const std::vector<int> stab = beat < 4   ? std::vector<int>{72, 76, 79}
                                         : beat < 6 ? std::vector<int>{69, 72, 77}
                                                    : std::vector<int>{71, 74, 79};
           in::EPiano(l, tempo.Beat(beat + 0.5f), tempo.Beat(0.3f), stab, 0.035f);
         }
       },
       [&](Track& l) {
         Melody(
             l, tempo,
             {{84, 0, 0.5f},
              {83, 0.5f, 0.5f},
              {79, 1, 0.5f},
              {76, 1.5f, 0.5f},
              {79, 2, 1},
              {84, 3, 1},
              {81, 4, 0.5f},
              {79, 4.5f, 0.5f},
              {77, 5, 1},
              {79, 6, 0.5f},
              {81, 6.5f, 0.5f},
              {83, 7, 1}},
             [](Track& tr, float at, float len, int n) { in::Chip(tr, at, len, n, 0.06f, 0.5f); });
       },
       [&](Track& l) {
         // Supplies just the kicks. The off-beat hats follow separately because they ring for 0.08
         // s, where Beat's are fixed at 0.03 s.
         Beat(l, tempo, 2, {0.0f, 1.0f, 2.0f, 3.0f}, {}, 0.45f, 0.0f, 0.0f, 1.0f, 520);
         for (int beat = 0; beat < 8; ++beat)
           HiHat(l, tempo.Beat(beat + 0.5f), 0.07f, 0.08f, 500 + beat);
         for (int bar = 0; bar < 2; ++bar)
           for (float b : {1.0f, 3.0f}) Clap(l, tempo.Beat(bar * 4.0f + b), 0.22f, 540 + bar);
       }});
  return Master(std::move(t), 0.12f, 0.4f);
}

Track CoffinTheme() {
  // A grave march that cannot keep a straight face: F minor, oom-pah brass, a bouncy tune.
  const in::Tempo tempo{120.0f};
  // F minor for two bars, then D flat and C, whose E (64) pulls back up to the F of the first bar.
  const std::vector<Chord> chords = {
      {{65, 68, 72}, 41}, {{65, 68, 72}, 41}, {{61, 65, 68}, 37}, {{60, 64, 67}, 36}};
  Track t = Loop(
      tempo, 4,
      {[&](Track& l) {
         // The "oom" on each beat, alternating between the root and its octave: 41, 53, 41, 53 in
         // the first bar.
         for (int bar = 0; bar < 4; ++bar)
           for (int q = 0; q < 4; ++q)
             in::Tuba(l, tempo.Beat(bar * 4.0f + q), tempo.Beat(0.45f),
                      chords[bar].root + (q % 2 ? 12 : 0), 0.18f);
       },
       [&](Track& l) {
         // The "pah": the whole chord plucked half a beat after each tuba note.
         for (int bar = 0; bar < 4; ++bar)
           for (int q = 0; q < 4; ++q)
             for (int n : chords[bar].notes)
               in::Pluck(l, tempo.Beat(bar * 4.0f + q + 0.5f), tempo.Beat(0.3f), n, 0.025f);
       },
       [&](Track& l) {
         Melody(
             l, tempo, {{72, 0, 0.5f},    {72, 0.5f, 0.5f}, {75, 1, 0.5f},     {72, 1.5f, 0.5f},
                        {77, 2, 1},       {75, 3, 0.5f},    {72, 3.5f, 0.5f},  {70, 4, 0.5f},
                        {72, 4.5f, 0.5f}, {68, 5, 1},       {67, 6, 0.5f},     {68, 6.5f, 0.5f},
                        {70, 7, 1},       {68, 8, 0.5f},    {68, 8.5f, 0.5f},  {72, 9, 0.5f},
                        {68, 9.5f, 0.5f}, {73, 10, 1},      {72, 11, 0.5f},    {68, 11.5f, 0.5f},
                        {67, 12, 1},      {64, 13, 0.5f},   {67, 13.5f, 0.5f}, {72, 14, 1},
                        {70, 15, 0.5f},   {67, 15.5f, 0.5f}},
             [](Track& tr, float at, float len, int n) { in::Chip(tr, at, len, n, 0.07f, 0.5f); });
       },
       [&](Track& l) {
         Beat(l, tempo, 4, {0.0f, 2.0f}, {1.0f, 3.0f}, 0.4f, 0.16f, 0.04f, 0.5f, 600);
       }});
  return Master(std::move(t), 0.18f, 0.55f);
}

}  // namespace synth::recipes
