#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace engine {

class AudioBackend;
class AudioSource;
class Engine;
class NullAudioBackend;

// Owns the back end and the playback clock: advances every playing voice by the unscaled
// frame time at the start of the frame (so a clip of L seconds stops playing L seconds after
// it started) and pushes volume changes (tweens, mixer parameters) at the end of the frame.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  static AudioSystem& Current();

  int Order() const override { return 50; }
  void BeginFrame() override;
  void EndFrame() override;

  AudioBackend& backend() { return *backend_; }
  // The back end when it is the default null one (headless runs, tests), else null.
  NullAudioBackend* nullBackend();
  // Stops every voice on the old back end; the new one hears only what plays from now on.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // A back end is being opened off the start-up path and comes later through HandOver: until
  // then the null one stands in, and what is made to be played is made as if heard.
  void ExpectBackend() { backendExpected_ = true; }
  bool backendExpected() const { return backendExpected_; }
  // Puts in a back end opened after sounds began: every voice goes on in it (from where it has
  // got to, where the back end can start a clip part-way).
  void HandOver(std::unique_ptr<AudioBackend> backend);

  // The listener's volume, applied to every voice.
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float value);

  uint64_t NewVoiceId() { return nextVoice_++; }
  int playingSourceCount() const;

 private:
  friend class AudioSource;
  void Track(AudioSource* source);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  NullAudioBackend* null_ = nullptr;
  bool backendExpected_ = false;
  std::vector<Ref<AudioSource>> sources_;
  float masterVolume_ = 1.0f;
  uint64_t nextVoice_ = 1;
};

}  // namespace engine
