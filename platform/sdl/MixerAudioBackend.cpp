#include "platform/sdl/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
int MixVolume(float v) {
  return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
  bool started = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = std::string("no audio: ") + SDL_GetError();
      return nullptr;
    }
    started = true;
  }
  // Mono 16-bit at the clips' rate, exactly: SDL converts for the device, and every clip
  // plays from its own samples.
  if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    if (error) *error = std::string("no audio device: ") + Mix_GetError();
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->ownsAudioSubsystem_ = started;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels)) {
    b->frequency_ = freq;
    b->channels_ = channels;
    b->format_ = format;
  }
  Mix_AllocateChannels(kChannels);
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  voices_.clear();
  chunks_.clear();
  Mix_CloseAudio();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || !clip->hasData() || clip->samples() <= 0) return nullptr;
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk.get();
  const std::vector<int16_t>& src = clip->pcm();
  Mix_Chunk* chunk = nullptr;
  if (clip->frequency() == frequency_ && channels_ == 1 && format_ == AUDIO_S16SYS) {
    // The clip's own samples; the entry holds the clip, so they outlive the chunk.
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(src.data())),
                              static_cast<Uint32>(src.size() * sizeof(int16_t)));
  } else {
    // A device that would not take the clips' form: resample (nearest) into a copy, each
    // sample on every channel.
    double step = static_cast<double>(clip->frequency()) / frequency_;
    size_t frames = static_cast<size_t>(src.size() / step);
    const size_t bytes = frames * channels_ * sizeof(Sint16);
    Uint8* buf = static_cast<Uint8*>(SDL_malloc(std::max<size_t>(bytes, 1)));
    if (!buf) return nullptr;
    auto* out = reinterpret_cast<Sint16*>(buf);
    for (size_t i = 0; i < frames; ++i) {
      Sint16 v = src[std::min(src.size() - 1, static_cast<size_t>(i * step))];
      for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = v;
    }
    chunk = Mix_QuickLoad_RAW(buf, static_cast<Uint32>(bytes));
    if (!chunk) {
      SDL_free(buf);
      return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
  }
  if (!chunk) return nullptr;
  Converted c;
  c.clip = clip;
  c.chunk.reset(chunk);
  return (chunks_[clip.get()] = std::move(c)).chunk.get();
}

int MixerAudioBackend::ChannelOf(uint64_t voiceId) const {
  auto it = voices_.find(voiceId);
  if (it == voices_.end()) return -1;
  int ch = it->second.channel;
  return Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk ? ch : -1;
}

void MixerAudioBackend::Play(const AudioVoice& voice) {
  Mix_Chunk* chunk = ChunkFor(voice.clip);
  if (!chunk) return;  // a clip with no samples has nothing to hear
  int ch = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
  if (ch < 0) return;  // every channel busy: this sound is dropped
  Mix_Volume(ch, MixVolume(voice.volume));
  voices_[voice.id] = {ch, chunk, voice.volume};
}

void MixerAudioBackend::Stop(uint64_t voiceId) {
  int ch = ChannelOf(voiceId);
  if (ch >= 0) Mix_HaltChannel(ch);
  voices_.erase(voiceId);
}

void MixerAudioBackend::SetPaused(uint64_t voiceId, bool paused) {
  int ch = ChannelOf(voiceId);
  if (ch < 0) return;
  if (paused)
    Mix_Pause(ch);
  else
    Mix_Resume(ch);
}

void MixerAudioBackend::SetVolume(uint64_t voiceId, float volume) {
  int ch = ChannelOf(voiceId);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
  auto it = voices_.find(voiceId);
  if (it != voices_.end()) it->second.volume = volume;
}

void MixerAudioBackend::SetLoop(uint64_t voiceId, bool loop) {
  // SDL_mixer fixes looping at play time; a voice that stops looping is ended by the audio
  // system when its clip runs out, so only turning looping on needs a restart.
  if (!loop) return;
  auto it = voices_.find(voiceId);
  int ch = ChannelOf(voiceId);
  if (it == voices_.end() || ch < 0) return;
  Mix_HaltChannel(ch);
  int again = Mix_PlayChannel(ch, it->second.chunk, -1);
  if (again >= 0) Mix_Volume(again, MixVolume(it->second.volume));
  it->second.channel = again;
}

int MixerAudioBackend::playingChannels() const { return Mix_Playing(-1); }

}  // namespace engine
