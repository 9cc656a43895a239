#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/core/Log.h"

namespace engine {

namespace {
int CheckedFrequency(const std::string& name, int frequency) {
  if (frequency > 0) return frequency;
  Debug::LogWarning("AudioClip '" + name + "': frequency " + std::to_string(frequency) +
                    " is not positive, using " + std::to_string(AudioClip::kFrequency));
  return AudioClip::kFrequency;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int frequency) {
  int f = CheckedFrequency(name, frequency);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), f));
  clip->sampleCount_ = static_cast<int>(samples.size());
  clip->data_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds,
                                                   int frequency) {
  int f = CheckedFrequency(name, frequency);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), f));
  if (!(lengthSeconds > 0)) lengthSeconds = 0;  // also catches NaN
  clip->sampleCount_ = static_cast<int>(std::lround(static_cast<double>(lengthSeconds) * f));
  return clip;
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(sampleCount_) / frequency_);
}

}  // namespace engine
