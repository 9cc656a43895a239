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
  std::vector<Ref<AudioSource>> keep;
  keep.reserve(sources_.size());
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get(); s && s->Advance(dt)) keep.push_back(ref);
  sources_ = std::move(keep);
}

void AudioSystem::EndFrame() {
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->PushVolumes();
}

}  // namespace engine
