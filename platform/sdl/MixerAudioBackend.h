#pragma once

#include <map>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Plays voices through SDL2_mixer, opened as mono 16-bit at the clips' rate so that each
// clip becomes a chunk over its own samples, each voice a mixer channel with its volume. The
// audio system decides when voices end; a channel that was reused meanwhile is left alone.
class MixerAudioBackend : public AudioBackend {
 public:
  // Null with `error` set when no audio device opens (machines without sound, CI): the
  // caller keeps the null back end then.
  static std::unique_ptr<MixerAudioBackend> Open(std::string* error = nullptr);
  ~MixerAudioBackend() override;

  void Play(const AudioVoice& voice) override;
  void Stop(uint64_t voiceId) override;
  void SetPaused(uint64_t voiceId, bool paused) override;
  void SetVolume(uint64_t voiceId, float volume) override;
  void SetLoop(uint64_t voiceId, bool loop) override;

  int playingChannels() const;
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  // The channel still playing this voice, or -1.
  int ChannelOf(uint64_t voiceId) const;

  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, Mix_FreeChunk};
  };
  std::map<const AudioClip*, Converted> chunks_;
  struct Playing {
    int channel;
    Mix_Chunk* chunk;
    float volume;
  };
  std::map<uint64_t, Playing> voices_;
  int frequency_ = 44100;
  int channels_ = 1;
  Uint16 format_ = AUDIO_S16SYS;
  bool ownsAudioSubsystem_ = false;
};

}  // namespace engine
