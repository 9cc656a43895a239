/*
 * Runs the SDL mixer back end under the SDL test fixture and watches how many channels are in use.
 * Voices are first started, paused and stopped on the back end directly, then an AudioSource does
 * the same through the engine's audio system. The last tests cover a machine without an audio
 * driver or a controller, where the calls must fail softly.
 */
#include <cstdlib>

#include "SdlTestSupport.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdl/GamepadRumble.h"
#include "platform/sdl/MixerAudioBackend.h"

using namespace engine;

namespace {

class MixerTest : public SdlTest {};

// A quiet sine of one channel; its peak of 0.3 stays well inside the sample range of -1 to 1.
std::shared_ptr<AudioClip> Tone(float seconds) {
  std::vector<float> s(static_cast<size_t>(AudioClip::kFrequency * seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(i * 0.06f);
  return AudioClip::Create("tone", std::move(s));
}

}  // namespace

TEST_F(MixerTest, VoicesPlayStopAndPauseOnMixerChannels) {
  std::string error;
  auto mixer = MixerAudioBackend::Open(&error);
  ASSERT_NE(mixer, nullptr) << error;
  // The clips' own form, so chunks play from the clips' samples.
  EXPECT_EQ(mixer->frequency(), AudioClip::kFrequency);
  EXPECT_EQ(mixer->channels(), 1);
  auto clip = Tone(2.0f);
  AudioVoice v;
  v.id = 1;
  v.clip = clip;
  v.volume = 0.5f;
  v.loop = true;
  mixer->Play(v);
  AudioVoice w = v;
  w.id = 2;
  w.loop = false;
  mixer->Play(w);
  // Both voices share one clip, yet each holds its own channel.
  EXPECT_EQ(mixer->playingChannels(), 2);
  mixer->SetPaused(1, true);
  mixer->SetVolume(2, 0.1f);
  mixer->Stop(2);
  EXPECT_EQ(mixer->playingChannels(), 1);  // the paused one still holds its channel
  mixer->Stop(1);
  mixer->Stop(99);  // unknown voices are ignored
  EXPECT_EQ(mixer->playingChannels(), 0);
  AudioVoice silent = v;
  silent.id = 3;
  silent.clip = AudioClip::CreateSilent("silent", 1.0f);  // a length without samples
  mixer->Play(silent);
  EXPECT_EQ(mixer->playingChannels(), 0);
}

TEST_F(MixerTest, SourcesPlayThroughTheMixerOnceInstalled) {
  Engine engine;
  auto mixer = MixerAudioBackend::Open();
  ASSERT_NE(mixer, nullptr);
  // The audio system takes ownership below, so this pointer is valid only while the engine keeps
  // the back end.
  MixerAudioBackend* raw = mixer.get();
  engine.System<AudioSystem>().SetBackend(std::move(mixer));
  auto* src = GameObject::Create("music")->AddComponent<AudioSource>();
  src->SetClip(Tone(1.0f));
  src->SetLoop(true);
  src->Play();
  EXPECT_EQ(raw->playingChannels(), 1);
  src->Stop();
  EXPECT_EQ(raw->playingChannels(), 0);
}

TEST_F(MixerTest, NoDeviceMeansNoBackEndAndAReason) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  auto mixer = MixerAudioBackend::Open(&error);
  // Restored before the checks, because the variable belongs to the whole process and later tests
  // open audio too.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(mixer, nullptr);
  EXPECT_NE(error.find("audio"), std::string::npos);
  // The game keeps its null back end and goes on.
  Engine engine;
  EXPECT_NE(engine.System<AudioSystem>().nullBackend(), nullptr);
}

TEST_F(MixerTest, RumbleWithoutAControllerDoesNothing) {
  GamepadRumble rumble;
  rumble.Init();
  EXPECT_FALSE(rumble.HasVibrator());
  rumble.Vibrate(50);
  // A negative value must be accepted just as quietly as a normal one.
  rumble.Vibrate(-5);
}
