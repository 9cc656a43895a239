#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// One sound being played: a source's clip or one of its one-shots.
struct AudioVoice {
  uint64_t id = 0;
  std::shared_ptr<const AudioClip> clip;
  uint64_t sourceId = 0;   // InstanceId of the AudioSource
  std::string sourceName;  // its GameObject's name, for records and logs
  float volume = 1.0f;     // linear gain with mute, one-shot scale and mixer applied
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
  float startTime = 0.0f;  // seconds into the clip
};

// Where voices go to be heard. The audio system owns playback time (a voice ends when the
// system says so, and it calls Stop then), so a back end only renders what it is told.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioVoice& voice) = 0;
  virtual void Stop(uint64_t voiceId) = 0;
  virtual void SetPaused(uint64_t voiceId, bool paused) = 0;
  virtual void SetVolume(uint64_t voiceId, float volume) = 0;
  virtual void SetPitch(uint64_t voiceId, float pitch) {}
  virtual void SetLoop(uint64_t voiceId, bool loop) {}
};

}  // namespace engine
