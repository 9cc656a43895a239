#include "content/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <numbers>

namespace synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kBlock = 256;
constexpr int kSineBits = 11;
constexpr int kSineSize = 1 << kSineBits;

// Interpolated table: std::sin per sample is most of the cost of a few seconds of music.
const std::array<float, kSineSize + 1>& SineTable() {
  static const std::array<float, kSineSize + 1> table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[i] = std::sin(kTwoPi * i / kSineSize);
    return t;
  }();
  return table;
}

// sin(2 pi p / 2^32): the phase read as a signed fraction s of half a turn, folded into
// [-1/2, 1/2] and put through a Taylor polynomial (error below 2e-5).
inline float SineOfTurns(uint32_t p) {
  const float signedTurns = static_cast<float>(static_cast<int32_t>(p)) * (1.0f / 2147483648.0f);
  const float s = std::copysign(0.5f - std::fabs(std::fabs(signedTurns) - 0.5f), signedTurns);
  const float s2 = s * s;
  return s * (3.14159265f +
              s2 * (-5.16771278f + s2 * (2.55016404f + s2 * (-0.59926453f + s2 * 0.08214589f))));
}

// Softens the jump of a saw or square edge (band-limited step), so high notes do not fizz.
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed ? seed * 2654435761u : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
  }
};

// The phase is a 32-bit fraction of a turn, so it wraps by itself and the table index is a
// shift: no floor, no branch, in the loops every note spends its time in.
class Oscillator {
 public:
  Oscillator(Wave wave, float duty, uint32_t seed) : wave_(wave), duty_(duty), rng_(seed) {}

  // Writes n samples, dt[i] the phase step of sample i in turns; `steady` when they are all
  // the same.
  void Fill(float* out, const float* dt, int n, bool steady) {
    uint32_t p = phase_;
    if (steady && (wave_ == Wave::Sine || wave_ == Wave::Triangle)) {
      // A steady pitch: every phase is known up front, and the fixed-length loops below
      // become vector code.
      const uint32_t inc = Step(dt[0]);
      float buf[kBlock];
      if (wave_ == Wave::Sine) {
        for (int i = 0; i < kBlock; ++i) buf[i] = SineOfTurns(p + inc * static_cast<uint32_t>(i));
      } else {
        for (int i = 0; i < kBlock; ++i) {
          // Signed phase in [-1, 1): the triangle is 1 - 2|s|.
          const float t =
              static_cast<float>(static_cast<int32_t>(p + inc * static_cast<uint32_t>(i))) *
              (1.0f / 2147483648.0f);
          buf[i] = 1.0f - 2.0f * std::fabs(t);
        }
      }
      std::copy_n(buf, n, out);
      phase_ = p + inc * static_cast<uint32_t>(n);
      return;
    }
    switch (wave_) {
      case Wave::Sine:
        for (int i = 0; i < n; ++i) {
          const uint32_t index = p >> (32 - kSineBits);
          const float frac = static_cast<float>(p & kFracMask) * kFracScale;
          const float a = SineTable()[index];
          out[i] = a + (SineTable()[index + 1] - a) * frac;
          p += Step(dt[i]);
        }
        break;
      case Wave::Triangle:
        for (int i = 0; i < n; ++i) {
          out[i] = 4.0f * std::fabs(Turns(p) - 0.5f) - 1.0f;
          p += Step(dt[i]);
        }
        break;
      case Wave::Saw:
        for (int i = 0; i < n; ++i) {
          const float t = Turns(p);
          out[i] = 2.0f * t - 1.0f - PolyBlep(t, dt[i]);
          p += Step(dt[i]);
        }
        break;
      case Wave::Square:
        for (int i = 0; i < n; ++i) {
          const float t = Turns(p);
          float v = t < duty_ ? 1.0f : -1.0f;
          v += PolyBlep(t, dt[i]);
          float shifted = t - duty_;
          if (shifted < 0.0f) shifted += 1.0f;
          out[i] = v - PolyBlep(shifted, dt[i]);
          p += Step(dt[i]);
        }
        break;
      case Wave::Noise:
        for (int i = 0; i < n; ++i) out[i] = rng_.Next();
        break;
    }
    phase_ = p;
  }

 private:
  static constexpr int kFracBits = 32 - kSineBits;
  static constexpr uint32_t kFracMask = (1u << kFracBits) - 1u;
  static constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
  static uint32_t Step(float turns) {
    return static_cast<uint32_t>(static_cast<int64_t>(turns * 4294967296.0f));
  }
  static float Turns(uint32_t p) { return static_cast<float>(p) * (1.0f / 4294967296.0f); }

  Wave wave_;
  float duty_;
  uint32_t phase_ = 0;
  Rng rng_;
};

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class Svf {
 public:
  Svf(Filter mode, float resonance) : mode_(mode), k_(1.0f / std::max(0.3f, resonance)) {}

  void SetCutoff(float hz) {
    hz = std::clamp(hz, 20.0f, 0.45f * kRate);
    float g = std::tan(std::numbers::pi_v<float> * hz / kRate);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  float Process(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
      case Filter::LowPass:
        return v2;
      case Filter::BandPass:
        return v1;
      case Filter::HighPass:
        return x - k_ * v1 - v2;
      case Filter::None:
        break;
    }
    return x;
  }

 private:
  Filter mode_;
  float k_;
  float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// out[m] = start + step * m, with a fixed-length fast path the compiler vectorises.
inline void Ramp(float* out, int n, float start, float step) {
  constexpr int kChunk = 32;
  if (n == kChunk) {
    for (int m = 0; m < kChunk; ++m) out[m] = start + step * static_cast<float>(m);
  } else {
    for (int m = 0; m < n; ++m) out[m] = start + step * static_cast<float>(m);
  }
}

// dst += src * gain, in fixed-length chunks the compiler vectorises.
inline void AddScaled(float* __restrict dst, const float* __restrict src, int n, float gain) {
  constexpr int kChunk = 64;
  int k = 0;
  for (; k + kChunk <= n; k += kChunk)
    for (int m = 0; m < kChunk; ++m) dst[k + m] += src[k + m] * gain;
  for (; k < n; ++k) dst[k] += src[k] * gain;
}

template <int N>
inline void MultiplyAdd(float* __restrict dst, const float* __restrict a,
                        const float* __restrict b) {
  for (int m = 0; m < N; ++m) dst[m] += a[m] * b[m];
}

inline float PerSample(float seconds) {
  return seconds <= 0.0f ? 0.0f : std::exp(-1.0f / (seconds * kRate));
}

// Runs `step` over the track; a looping track first hears its own last `warmup` frames so
// the effect's state at frame 0 is the one the loop's end leaves behind.
template <class Step>
void Process(std::vector<float>& d, bool loop, int warmup, Step&& step) {
  const int n = static_cast<int>(d.size());
  if (n == 0) return;
  if (loop) {
    warmup = std::min(warmup, 4 * n);
    int start = ((n - warmup) % n + n) % n;
    for (int j = 0; j < warmup; ++j) step(d[(start + j) % n]);
  }
  for (int i = 0; i < n; ++i) d[i] = step(d[i]);
}

template <class Step>
void Process(Track& track, int warmup, Step&& step) {
  Process(track.data(), track.loop(), warmup, std::forward<Step>(step));
}

// Four damped combs into two allpasses (Schroeder, as in Freeverb), on plain arrays: it runs
// over every sample of every music loop.
class SchroederReverb {
 public:
  // `scale` shrinks the delay lines for a lower sample rate.
  SchroederReverb(float feedback, float damping, float scale)
      : feedback_(feedback), damp_(damping) {
    int total = 0;
    for (int c = 0; c < 4; ++c)
      total += combLen_[c] = std::max(1, static_cast<int>(kCombs[c] * scale));
    for (int a = 0; a < 2; ++a)
      total += allLen_[a] = std::max(1, static_cast<int>(kAllpasses[a] * scale));
    memory_.assign(total, 0.0f);
    float* at = memory_.data();
    for (int c = 0; c < 4; ++c) {
      comb_[c] = at;
      at += combLen_[c];
    }
    for (int a = 0; a < 2; ++a) {
      allpass_[a] = at;
      at += allLen_[a];
    }
  }

  float Process(float x) {
    const float in = x * 0.25f;
    const float sum = Comb(0, in) + Comb(1, in) + Comb(2, in) + Comb(3, in);
    return Allpass(1, Allpass(0, sum));
  }

 private:
  // Mutually prime lengths at 44.1 kHz, so the echoes do not pile up into a pitch.
  static constexpr int kCombs[4] = {1116, 1188, 1277, 1356};
  static constexpr int kAllpasses[2] = {556, 441};
  float Comb(int c, float in) {
    float* buf = comb_[c];
    int& i = combIdx_[c];
    const float out = buf[i];
    store_[c] = out * (1.0f - damp_) + store_[c] * damp_;
    buf[i] = in + store_[c] * feedback_;
    if (++i == combLen_[c]) i = 0;
    return out;
  }
  float Allpass(int a, float in) {
    float* buf = allpass_[a];
    int& i = allIdx_[a];
    const float delayed = buf[i];
    buf[i] = in + delayed * 0.5f;
    if (++i == allLen_[a]) i = 0;
    return delayed - in;
  }

  float feedback_, damp_;
  std::vector<float> memory_;
  float* comb_[4];
  float* allpass_[2];
  int combLen_[4], allLen_[2];
  int combIdx_[4] = {}, allIdx_[2] = {};
  float store_[4] = {};
};

}  // namespace

int Frames(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }

float Hz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

Track::Track(float seconds, bool loop) : data_(std::max(1, Frames(seconds)), 0.0f), loop_(loop) {}

void Track::Mix(const Track& other, float gain, float atSeconds) {
  Mix(other.data_, gain, Frames(atSeconds));
}

void Track::Mix(const std::vector<float>& samples, float gain, int start) {
  const int count = static_cast<int>(samples.size());
  for (int i = 0; i < count;) {
    int at = start + i;
    if (at >= size()) {
      if (!loop_) return;
      at %= size();
    }
    const int n = std::min(count - i, size() - at);
    AddScaled(data_.data() + at, samples.data() + i, n, gain);
    i += n;
  }
}

namespace {

// The note from its start until it has died away.
std::vector<float> Render(const Note& note) {
  const int held = std::max(1, Frames(note.length));
  // Four time constants: about -35 dB, where the early stop below takes over anyway.
  const int releaseFrames = Frames(note.env.release * 4.0f);
  const int total = held + releaseFrames;
  std::vector<float> out(((total + kBlock - 1) / kBlock) * kBlock, 0.0f);
  int rendered = 0;

  Oscillator osc(note.wave, note.duty, note.seed);
  Oscillator osc2(note.wave, note.duty, note.seed + 101);
  const bool wide = note.detuneCents != 0.0f && note.wave != Wave::Noise;
  const float detune = std::exp2(note.detuneCents / 1200.0f);

  float freq = note.freq;
  int glideFrames = 0;
  float glideRatio = 1.0f;
  if (note.freqEnd > 0.0f && note.freq > 0.0f) {
    glideFrames = std::max(1, note.glideTime > 0.0f ? Frames(note.glideTime) : held);
    glideRatio = std::pow(note.freqEnd / note.freq, 1.0f / glideFrames);
  }

  Oscillator lfo(Wave::Sine, 0.5f, 1);
  const float vibratoDepth = note.vibratoSemitones * std::numbers::ln2_v<float> / 12.0f;
  const float lfoDt = note.vibratoHz / kRate;

  const bool filtered = note.filter != Filter::None;
  Svf svf(note.filter, note.resonance);
  float cutoff = note.cutoff;
  float cutoffRatio = 1.0f;
  if (filtered) {
    svf.SetCutoff(cutoff);
    if (note.cutoffEnd > 0.0f) cutoffRatio = std::pow(note.cutoffEnd / note.cutoff, 1.0f / held);
  }

  const int attack = std::max(1, Frames(note.env.attack));
  const float decayStep = PerSample(note.env.decay);
  const float releaseStep = PerSample(note.env.release);
  constexpr int kEnvStep = 32;
  const float decayChunk = std::pow(decayStep, static_cast<float>(kEnvStep));
  const float releaseChunk = std::pow(releaseStep, static_cast<float>(kEnvStep));
  const float sustain = note.env.sustain;
  float decay = 1.0f;
  float releaseFrom = 0.0f;
  float release = 1.0f;
  // Below this the note is inaudible under anything else playing (about -66 dB).
  constexpr float kSilent = 5e-4f;

  // Whole blocks are computed even when fewer samples are needed: loops of a fixed length
  // are the ones the compiler turns into vector code.
  float dt[kBlock] = {}, dt2[kBlock], wave[kBlock], wave2[kBlock] = {}, env[kBlock], lfoBuf[kBlock];
  for (int b = 0; b < total; b += kBlock) {
    const int n = std::min(kBlock, total - b);
    const bool steady = b >= glideFrames && lfoDt <= 0.0f;
    if (b >= glideFrames) {
      const float step = freq / kRate;
      for (int k = 0; k < kBlock; ++k) dt[k] = step;
    } else {
      for (int k = 0; k < n; ++k) {
        dt[k] = freq / kRate;
        if (b + k < glideFrames) freq *= glideRatio;
      }
    }
    if (lfoDt > 0.0f) {
      std::fill_n(lfoBuf, n, lfoDt);
      lfo.Fill(lfoBuf, lfoBuf, n, true);
      for (int k = 0; k < n; ++k) dt[k] *= 1.0f + vibratoDepth * lfoBuf[k];
    }
    osc.Fill(wave, dt, n, steady);
    if (wide) {
      for (int k = 0; k < kBlock; ++k) dt2[k] = dt[k] * detune;
      osc2.Fill(wave2, dt2, n, steady);
      for (int k = 0; k < kBlock; ++k) wave[k] = 0.6f * (wave[k] + wave2[k]);
    }
    if (filtered) {
      const bool sweeping = cutoffRatio != 1.0f && b < held;
      for (int k = 0; k < n; ++k) {
        if (sweeping && b + k < held) {
          cutoff *= cutoffRatio;
          if (((b + k) & 15) == 0) svf.SetCutoff(cutoff);
        }
        wave[k] = svf.Process(wave[k]);
      }
    }
    // Envelope by segments. The exponential is stepped every kEnvStep samples and drawn
    // straight in between: one multiply per step instead of a chain through every sample.
    int k = 0;
    for (; k < n && b + k < attack && b + k < held; ++k)
      env[k] = static_cast<float>(b + k + 1) / attack * note.gain;
    if (k > 0) releaseFrom = env[k - 1] / note.gain;
    while (k < n && b + k < held) {
      const int steps = std::min({kEnvStep, n - k, held - (b + k)});
      const float from = sustain + (1.0f - sustain) * decay;
      decay *= steps == kEnvStep ? decayChunk : std::pow(decayStep, static_cast<float>(steps));
      const float to = sustain + (1.0f - sustain) * decay;
      const float slope = (to - from) / steps;
      Ramp(env + k, steps, from * note.gain, slope * note.gain);
      k += steps;
      releaseFrom = to;
    }
    float level = releaseFrom;
    while (k < n) {
      const int steps = std::min(kEnvStep, n - k);
      const float from = releaseFrom * release;
      release *=
          steps == kEnvStep ? releaseChunk : std::pow(releaseStep, static_cast<float>(steps));
      level = releaseFrom * release;
      const float slope = (level - from) / steps;
      Ramp(env + k, steps, (from + slope) * note.gain, slope * note.gain);
      k += steps;
    }
    MultiplyAdd<kBlock>(out.data() + b, wave, env);
    rendered = b + n;
    // A decayed note with nothing left to sustain, or a finished release, stops early.
    const bool pastAttack = b + n > attack;
    if (pastAttack && level < kSilent && (sustain == 0.0f || b + n >= held)) break;
  }
  out.resize(rendered);
  // Wherever the note was cut, it ends on a short ramp rather than a step (a click).
  const int fade = std::min(rendered, 96);
  for (int m = 0; m < fade; ++m)
    out[rendered - fade + m] *= static_cast<float>(fade - 1 - m) / fade;
  return out;
}

}  // namespace

const std::vector<float>& Track::Rendered(const Note& note) {
  if (!cache_) cache_ = std::make_shared<NoteCache>();
  for (const auto& [key, samples] : cache_->notes)
    if (key == note) return samples;
  cache_->notes.emplace_back(note, Render(note));
  return cache_->notes.back().second;
}

void Add(Track& track, float atSeconds, const Note& note) {
  track.Mix(track.Rendered(note), 1.0f, Frames(atSeconds));
}

Track Layers(float seconds, bool loop, const std::vector<std::function<void(Track&)>>& layers) {
  std::vector<Track> parts;
  parts.reserve(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) parts.emplace_back(seconds, loop);
  std::vector<std::future<void>> running;
  for (size_t i = 1; i < layers.size(); ++i)
    running.push_back(std::async(std::launch::async, [&, i] { layers[i](parts[i]); }));
  if (!layers.empty()) layers[0](parts[0]);
  for (auto& f : running) f.get();
  Track out(seconds, loop);
  for (const Track& part : parts) out.Mix(part, 1.0f);
  return out;
}

void Kick(Track& track, float at, float gain, float pitch) {
  Note body;
  body.freq = 150.0f * pitch;
  body.freqEnd = 42.0f * pitch;
  body.glideTime = 0.12f;
  body.length = 0.08f;
  body.gain = gain;
  body.env = {0.001f, 0.12f, 0.0f, 0.06f};
  Add(track, at, body);
  Note click;
  click.wave = Wave::Noise;
  click.length = 0.006f;
  click.gain = gain * 0.25f;
  click.env = {0.0005f, 0.004f, 0.0f, 0.002f};
  click.filter = Filter::LowPass;
  click.cutoff = 3000.0f;
  Add(track, at, click);
}

void Snare(Track& track, float at, float gain, uint32_t seed) {
  Note noise;
  noise.wave = Wave::Noise;
  noise.length = 0.12f;
  noise.gain = gain;
  noise.env = {0.001f, 0.07f, 0.0f, 0.04f};
  noise.filter = Filter::BandPass;
  noise.cutoff = 2800.0f;
  noise.resonance = 0.8f;
  noise.seed = seed;
  Add(track, at, noise);
  Note tone;
  tone.wave = Wave::Triangle;
  tone.freq = 200.0f;
  tone.freqEnd = 160.0f;
  tone.length = 0.05f;
  tone.gain = gain * 0.6f;
  tone.env = {0.001f, 0.05f, 0.0f, 0.03f};
  Add(track, at, tone);
}

void HiHat(Track& track, float at, float gain, float length, uint32_t seed) {
  Note hat;
  hat.wave = Wave::Noise;
  hat.length = length;
  hat.gain = gain;
  hat.env = {0.0005f, length * 0.6f, 0.0f, length * 0.4f};
  hat.filter = Filter::HighPass;
  hat.cutoff = 7500.0f;
  hat.seed = seed;
  Add(track, at, hat);
}

void Clap(Track& track, float at, float gain, uint32_t seed) {
  for (int burst = 0; burst < 3; ++burst) {
    Note n;
    n.wave = Wave::Noise;
    n.length = 0.008f;
    n.gain = gain * 0.8f;
    n.env = {0.0005f, 0.006f, 0.0f, 0.003f};
    n.filter = Filter::BandPass;
    n.cutoff = 1400.0f;
    n.seed = seed + burst;
    Add(track, at + burst * 0.011f, n);
  }
  Note tail;
  tail.wave = Wave::Noise;
  tail.length = 0.1f;
  tail.gain = gain;
  tail.env = {0.001f, 0.09f, 0.0f, 0.05f};
  tail.filter = Filter::BandPass;
  tail.cutoff = 1200.0f;
  tail.seed = seed + 9;
  Add(track, at + 0.033f, tail);
}

void Echo(Track& track, float delaySeconds, float feedback, float wet) {
  const int length = std::max(1, Frames(delaySeconds));
  std::vector<float> line(length, 0.0f);
  int idx = 0;
  // Until the repeats have fallen by 60 dB.
  const float repeats = feedback > 0.0f ? std::log(0.001f) / std::log(feedback) : 1.0f;
  const int warmup = static_cast<int>(length * (repeats + 1.0f));
  Process(track, warmup, [&](float x) {
    float delayed = line[idx];
    line[idx] = x + delayed * feedback;
    if (++idx == length) idx = 0;
    return x + delayed * wet;
  });
}

void Reverb(Track& track, float wet, float roomSize, float damping) {
  const float feedback = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
  // The tail has fallen by some 40 dB after 1.5 s of the roomiest setting.
  const int warmup = Frames(1.5f);
  std::vector<float>& d = track.data();
  const int n = track.size();
  if (n % 2 != 0 || n < 4) {
    SchroederReverb reverb(feedback, damping, 1.0f);
    Process(track, warmup, [&](float x) { return x + reverb.Process(x) * wet; });
    return;
  }
  // The tail is dark and diffuse, so it is worked out at half the rate and drawn back up
  // in straight lines: half the cost on every music loop, with nothing audible lost.
  const int half = n / 2;
  std::vector<float> tail(half);
  for (int j = 0; j < half; ++j) tail[j] = 0.5f * (d[2 * j] + d[2 * j + 1]);
  SchroederReverb reverb(feedback, damping, 0.5f);
  Process(tail, track.loop(), warmup / 2, [&](float x) { return reverb.Process(x); });
  for (int j = 0; j < half; ++j) {
    const float next = j + 1 < half ? tail[j + 1] : (track.loop() ? tail[0] : tail[j]);
    d[2 * j] += wet * tail[j];
    d[2 * j + 1] += wet * 0.5f * (tail[j] + next);
  }
}

void LowPass(Track& track, float cutoff) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
  float y = 0.0f;
  Process(track, Frames(0.05f), [&](float x) {
    y += a * (x - y);
    return y;
  });
}

void Normalize(Track& track, float peak) {
  float loudest = 0.0f;
  for (float v : track.data()) loudest = std::max(loudest, std::fabs(v));
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& v : track.data()) v *= scale;
}

void FadeOut(Track& track, float seconds) {
  const int n = std::min(track.size(), std::max(1, Frames(seconds)));
  std::vector<float>& d = track.data();
  for (int i = 0; i < n; ++i) d[track.size() - n + i] *= static_cast<float>(n - 1 - i) / n;
}

}  // namespace synth
