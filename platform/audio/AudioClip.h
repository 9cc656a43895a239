#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono 16-bit samples, or only a length when nothing needs the data (timing, the
// null back end). Shared between sources and the back end, so a voice keeps its clip alive
// while it plays; the samples are in the form a mono 16-bit device plays, so a back end can
// play them where they are instead of keeping a converted copy.
class AudioClip {
 public:
  static constexpr int kFrequency = 44100;

  // Float samples in [-1, 1] (beyond is clipped), converted once and not kept.
  static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& samples,
                                           int frequency = kFrequency);
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> samples,
                                           int frequency = kFrequency);
  static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds,
                                                 int frequency = kFrequency);
  static std::shared_ptr<AudioClip> CreateSilentFrames(std::string name, int frames,
                                                       int frequency = kFrequency);
  // [-1, 1] to 16-bit, rounded and clipped.
  static std::vector<int16_t> ToPcm(const std::vector<float>& samples);

  const std::string& name() const { return name_; }
  // Seconds.
  float length() const;
  // Sample frames.
  int samples() const { return sampleCount_; }
  int frequency() const { return frequency_; }
  int channels() const { return 1; }
  bool hasData() const { return !pcm_.empty(); }
  const std::vector<int16_t>& pcm() const { return pcm_; }
  // Sample i in [-1, 1].
  float sample(int i) const { return pcm_[static_cast<size_t>(i)] / 32767.0f; }

 private:
  AudioClip(std::string name, int frequency) : name_(std::move(name)), frequency_(frequency) {}

  std::string name_;
  int frequency_;
  int sampleCount_ = 0;
  std::vector<int16_t> pcm_;
};

}  // namespace engine
