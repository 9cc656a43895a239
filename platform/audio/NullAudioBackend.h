#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// What a back end was told, in order.
struct AudioRecord {
  enum class Kind { Play, Stop, Pause, Resume, Volume, Pitch, Loop };
  Kind kind;
  uint64_t voice;
  std::string clip;
  std::string source;
  float volume = 0.0f;  // Play and Volume
  float pitch = 1.0f;   // Play and Pitch
  bool loop = false;    // Play and Loop
  bool oneShot = false;
  double time = 0.0;  // unscaled engine time when it was told
};

// Plays nothing and remembers everything: the back end of headless runs and tests.
class NullAudioBackend : public AudioBackend {
 public:
  void Play(const AudioVoice& voice) override;
  void Stop(uint64_t voiceId) override;
  void SetPaused(uint64_t voiceId, bool paused) override;
  void SetVolume(uint64_t voiceId, float volume) override;
  void SetPitch(uint64_t voiceId, float pitch) override;
  void SetLoop(uint64_t voiceId, bool loop) override;

  const std::vector<AudioRecord>& records() const { return records_; }
  std::vector<AudioRecord> Plays() const;
  void Clear() { records_.clear(); }

  // Voices started and not stopped yet.
  int activeVoiceCount() const { return static_cast<int>(active_.size()); }
  bool IsActive(uint64_t voiceId) const { return active_.count(voiceId) != 0; }
  // Current volume of an active voice (-1 when not active).
  float VolumeOf(uint64_t voiceId) const;
  bool IsPaused(uint64_t voiceId) const;

 private:
  struct Live {
    std::string clip;
    std::string source;
    float volume;
    bool paused = false;
  };
  void Add(AudioRecord::Kind kind, uint64_t voice, const Live* live);

  std::vector<AudioRecord> records_;
  std::map<uint64_t, Live> active_;
};

}  // namespace engine
