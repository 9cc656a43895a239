#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioMixerGroup;

// A channel: plays its clip (looping or not) and any number of one-shots over it.
// Playback time runs on unscaled time, as sound does while the game is paused.
class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what the source plays; Play starts the new one.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool value);
  float volume() const { return volume_; }
  void SetVolume(float value);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float value);  // clamped to [-3, 3]; time runs at |pitch|
  bool mute() const { return mute_; }
  void SetMute(bool value);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);

  // Starts the clip from the beginning (restarts it when already playing).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  // The source's own clip is playing (not paused; one-shots do not count).
  bool isPlaying() const { return main_ && !main_->paused; }
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // Position in the clip, seconds; setting it while playing continues from there.
  float time() const { return main_ ? main_->time : pendingTime_; }
  void SetTime(float seconds);
  // Back-end id of the clip's voice while it plays (0 otherwise).
  uint64_t voiceId() const { return main_ ? main_->id : 0; }

  // Linear gain the back end gets for a voice of this source with the given one-shot scale.
  float EffectiveVolume(float scale = 1.0f) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    float time = 0.0f;
    float scale = 1.0f;
    float sentVolume = 0.0f;
    bool paused = false;
  };
  void StartMain(float at);
  // Stops the voices on `from` and plays them on `to` from where they are.
  void MoveVoices(AudioBackend& from, AudioBackend& to);
  void StopMain();
  // Advances by dt seconds of real time; false once nothing plays any more.
  bool Advance(float dt, AudioBackend& backend);
  void PushVolumes();
  // Nothing EffectiveVolume reads changed since the last PushVolumes.
  bool VolumesCurrent(float masterVolume) const;

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool playOnAwake_ = true;
  Ref<AudioMixerGroup> output_;
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  float pendingTime_ = 0.0f;
  // What the last PushVolumes saw; a voice started since took its volume from the same inputs.
  bool pushed_ = false;
  const AudioMixerGroup* pushedGroup_ = nullptr;
  uint64_t pushedRevision_ = 0;
  float pushedMaster_ = 1.0f;
};

}  // namespace engine
