#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples in [-1, 1], or only a length when nothing needs the data
// (timing, the null back end). Shared between sources and the back end, so a voice keeps
// its clip alive while it plays.
class AudioClip {
 public:
  static constexpr int kFrequency = 44100;

  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                           int frequency = kFrequency);
  static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds,
                                                 int frequency = kFrequency);

  const std::string& name() const { return name_; }
  // Seconds.
  float length() const;
  // Sample frames.
  int samples() const { return sampleCount_; }
  int frequency() const { return frequency_; }
  int channels() const { return 1; }
  bool hasData() const { return !data_.empty(); }
  const std::vector<float>& data() const { return data_; }

 private:
  AudioClip(std::string name, int frequency) : name_(std::move(name)), frequency_(frequency) {}

  std::string name_;
  int frequency_;
  int sampleCount_ = 0;
  std::vector<float> data_;
};

}  // namespace engine
