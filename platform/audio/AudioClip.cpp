/*
 * Builds clips from samples or from a length alone. Each factory settles the frequency, constructs
 * the clip and sets sampleCount_, which length() divides by that frequency. Silent clips leave
 * pcm_ empty, so they have a duration but no data.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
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

std::vector<int16_t> AudioClip::ToPcm(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // NaN is caught first because clamp would let it through, and converting it to an integer is
    // undefined.
    const float v = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
    const float scaled = v * 32767.0f;
    // The cast truncates toward zero, so half is added first: 0.5 scales to 16383.5 and becomes
    // 16384, -0.5 becomes -16384. Full scale reaches 32767.5 before the cast and still fits.
    pcm[i] = static_cast<int16_t>(scaled + (scaled < 0.0f ? -0.5f : 0.5f));  // halves away from 0
  }
  return pcm;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples,
                                             int frequency) {
  return Create(std::move(name), ToPcm(samples), frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> samples,
                                             int frequency) {
  // Runs before name is moved into the clip, since the warning needs the text.
  int f = CheckedFrequency(name, frequency);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), f));
  clip->sampleCount_ = static_cast<int>(samples.size());
  clip->pcm_ = std::move(samples);
  clip->pcm_.shrink_to_fit();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds,
                                                   int frequency) {
  int f = CheckedFrequency(name, frequency);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), f));
  if (!(lengthSeconds > 0)) lengthSeconds = 0;  // also catches NaN
  // Rounded to the nearest whole frame: 0.5 s at 44100 Hz gives 22050.
  clip->sampleCount_ = static_cast<int>(std::lround(static_cast<double>(lengthSeconds) * f));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilentFrames(std::string name, int frames,
                                                         int frequency) {
  int f = CheckedFrequency(name, frequency);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), f));
  clip->sampleCount_ = std::max(0, frames);
  return clip;
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(sampleCount_) / frequency_);
}

}  // namespace engine
