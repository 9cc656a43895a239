#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  auto null = std::make_unique<NullAudioBackend>();
  null_ = null.get();
  backend_ = std::move(null);
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() { return Engine::Current().System<AudioSystem>(); }

NullAudioBackend* AudioSystem::nullBackend() { return null_; }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->Stop();
  sources_.clear();
  null_ = dynamic_cast<NullAudioBackend*>(backend.get());
  backend_ = std::move(backend);
}

void AudioSystem::HandOver(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->MoveVoices(*backend_, *backend);
  null_ = dynamic_cast<NullAudioBackend*>(backend.get());
  backend_ = std::move(backend);
  backendExpected_ = false;
}

void AudioSystem::SetMasterVolume(float value) {
  masterVolume_ = std::clamp(value, 0.0f, 1.0f);
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->PushVolumes();
}

void AudioSystem::Track(AudioSource* source) {
  for (auto& ref : sources_)
    if (ref.get() == source) return;
  sources_.emplace_back(source);
}

int AudioSystem::playingSourceCount() const {
  int n = 0;
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get(); s && (s->isPlaying() || s->oneShotCount() > 0)) ++n;
  return n;
}

void AudioSystem::BeginFrame() {
  float dt = engine_.clock().unscaledDeltaTime;
  // Advance may stop voices but never starts any, so the list does not grow meanwhile.
  size_t kept = 0;
  for (size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* s = sources_[i].get();
    if (!s || !s->Advance(dt, *backend_)) continue;
    if (kept != i) sources_[kept] = std::move(sources_[i]);
    ++kept;
  }
  sources_.resize(kept);
}

void AudioSystem::EndFrame() {
  // The source's own settings push when they change; only the mixer and the master volume
  // can move under it, so a source whose inputs are as at its last push has nothing to send.
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get(); s && !s->VolumesCurrent(masterVolume_)) s->PushVolumes();
}

}  // namespace engine
