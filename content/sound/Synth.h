#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A small synthesiser for the game's sounds: oscillators and noise with envelopes, pitch
// glides and a swept filter, a few drums, echo and reverb. Everything is deterministic (noise
// comes from per-note seeds), so a recipe gives the same samples on every run.
namespace synth {

inline constexpr int kRate = 44100;

int Frames(float seconds);
// Equal temperament, A4 = 69 = 440 Hz.
float Hz(float midiNote);

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Filter { None, LowPass, BandPass, HighPass };

// Attack rises linearly; decay falls exponentially (time constant) towards sustain while the
// note is held; release falls exponentially (time constant) after it.
struct Envelope {
  float attack = 0.004f;
  float decay = 0.15f;
  float sustain = 0.0f;
  float release = 0.05f;
  bool operator==(const Envelope&) const = default;
};

struct Note {
  Wave wave = Wave::Sine;
  float freq = 440.0f;
  // Exponential glide to freqEnd over glideTime (the whole note when 0); 0 keeps the pitch.
  float freqEnd = 0.0f;
  float glideTime = 0.0f;
  float length = 0.2f;  // held seconds; the release rings on after it
  float gain = 0.5f;
  Envelope env;
  float duty = 0.5f;         // square waves
  float detuneCents = 0.0f;  // a second oscillator this far above, for width
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  Filter filter = Filter::None;
  float cutoff = 1000.0f;
  float cutoffEnd = 0.0f;  // exponential sweep over the held length; 0 keeps it
  float resonance = 0.7f;  // 0.5 soft … 8 ringing
  uint32_t seed = 1;       // noise
  bool operator==(const Note&) const = default;
};

// A mono buffer. A looping track wraps whatever runs past its end back to its start, so a
// note's tail carries over the loop point and the loop plays seamlessly.
class Track {
 public:
  explicit Track(float seconds, bool loop = false);

  bool loop() const { return loop_; }
  int size() const { return static_cast<int>(data_.size()); }
  float seconds() const { return static_cast<float>(data_.size()) / kRate; }
  std::vector<float>& data() { return data_; }
  const std::vector<float>& data() const { return data_; }

  void Mix(const Track& other, float gain, float atSeconds = 0.0f);
  // Adds from frame `start`; past the end it wraps (loop) or is dropped.
  void Mix(const std::vector<float>& samples, float gain, int start);

  // The samples of a note, rendered once per track: music repeats its notes.
  const std::vector<float>& Rendered(const Note& note);

 private:
  struct NoteCache {
    std::deque<std::pair<Note, std::vector<float>>> notes;  // stable references
  };
  std::vector<float> data_;
  bool loop_;
  std::shared_ptr<NoteCache> cache_;  // shared by copies, which add the same notes
};

void Add(Track& track, float atSeconds, const Note& note);

// Renders each layer into its own track of the same length and looping, at the same time on
// separate threads, then mixes them in order (so the result is the same on every run).
Track Layers(float seconds, bool loop, const std::vector<std::function<void(Track&)>>& layers);

// Drums for the music and the hits.
void Kick(Track& track, float at, float gain = 0.8f, float pitch = 1.0f);
void Snare(Track& track, float at, float gain = 0.4f, uint32_t seed = 7);
void HiHat(Track& track, float at, float gain = 0.12f, float length = 0.03f, uint32_t seed = 11);
void Clap(Track& track, float at, float gain = 0.35f, uint32_t seed = 13);

// Effects over the whole track. A looping track is first run over its own last `tail`
// seconds, so the echo of the end sounds at the start.
void Echo(Track& track, float delaySeconds, float feedback, float wet);
void Reverb(Track& track, float wet, float roomSize = 0.8f, float damping = 0.4f);
void LowPass(Track& track, float cutoff);
// Scales so the loudest sample reaches `peak`.
void Normalize(Track& track, float peak);
// A short fade at the very end so a one-shot never stops on a click.
void FadeOut(Track& track, float seconds);

}  // namespace synth
