/*
 * Assembles the sound manager's object tree in code and registers the builder as a prefab. The
 * builder picks a clip library, copies its clips into a data component on the root, sets up a
 * mixer with separate music and effects groups, then hangs one child object per channel under the
 * root. The manager component receives pointers to all of these, so the groups must exist before
 * the channels routed into them.
 */
#include "content/sound/SoundManagerTemplate.h"

#include <memory>
#include <string>

#include "content/sound/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Transform.h"
#include "services/SoundData.h"
#include "services/SoundManager.h"

namespace {

// Play on awake is turned off, so even a channel created with a clip stays quiet until told to
// play. A null output bypasses both groups.
engine::AudioSource* Channel(engine::GameObject* root, const std::string& name,
                             engine::AudioMixerGroup* output, SoundClips::Clip clip = nullptr,
                             bool loop = false) {
  engine::GameObject* go = engine::GameObject::Create(name, root->transform());
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetOutputAudioMixerGroup(output);
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  return source;
}

}  // namespace

engine::GameObject* BuildSoundManager(engine::Transform* parent) {
  // Nothing is heard through the null back end (headless runs): the clips' lengths do.
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  // Each library is built on first use, so a headless run skips the synthesis. A null back end
  // while a real one is still expected gets the full clips.
  const SoundLibrary& library = audio.nullBackend() && !audio.backendExpected()
                                    ? SoundLibrary::SharedSilent()
                                    : SoundLibrary::Shared();
  engine::GameObject* root = engine::GameObject::Create("SoundManager", parent);
  auto* data = root->AddComponent<SoundData>();
  // Assigning through the base reference replaces only the clip part of the component.
  static_cast<SoundClips&>(*data) = library.clips;

  auto mixer = std::make_shared<engine::AudioMixer>("SoundMixer");
  engine::AudioMixerGroup* music = mixer->AddGroup("Music");
  engine::AudioMixerGroup* fx = mixer->AddGroup("FX");
  mixer->ExposeVolume("BGMVol", music);
  mixer->ExposeVolume("FXVol", fx);

  auto* manager = root->AddComponent<SoundManager>();
  manager->soundData = data;
  manager->audioMixer = mixer;
  // These two start with no clip and without looping; the three below have a fixed, looping clip.
  manager->bgMusic = Channel(root, "bgMusic", music);
  manager->fxSound = Channel(root, "fxSound", fx);
  manager->fxSoundFootStep = Channel(root, "fxSoundFootStep", fx, library.footstep, true);
  manager->clockTickFast = Channel(root, "clockTickFast", fx, library.clockTickFast, true);
  // On the master: the coffin theme has to sound after both groups have faded out, and
  // button clicks on it ignore the effects setting.
  manager->coffinSource = Channel(root, "coffinSource", nullptr, library.coffinTheme, true);
  return root;
}

void RegisterSoundTemplates() { engine::Prefabs::Register("SoundManager", BuildSoundManager); }
