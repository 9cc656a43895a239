/*
 * Plays clips through AudioSource on a stepped Engine and checks what a NullAudioBackend recorded,
 * so the voice tests compare exact volumes, times and voice ids without a sound device. A source
 * turns Play and PlayOneShot into voices with their own ids. Advance or Step then moves time on,
 * ends voices whose clip has run out and, at frame end, passes on mixer changes. The clip and
 * decibel tests need no engine. The hand-over test installs its own backends and reads those
 * instead of the fixture's.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AudioFixture : ::testing::Test {
  Engine engine;
  // Members initialise in declaration order, so the engine already exists when this looks up its
  // backend. The reference stays bound to that first backend and must not be used once a test
  // installs another.
  NullAudioBackend& backend = *AudioSystem::Current().nullBackend();

  // Play-on-awake is switched off by default, so a test hears nothing until it calls Play or
  // PlayOneShot itself.
  AudioSource* MakeSource(const std::string& name, bool playOnAwake = false) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->SetPlayOnAwake(playOnAwake);
    return s;
  }
  // Records pile up over the whole test, so this is a running total for the voice and not a figure
  // for the last frame.
  int Count(AudioRecord::Kind kind, uint64_t voice) const {
    int n = 0;
    for (auto& r : backend.records())
      if (r.kind == kind && r.voice == voice) ++n;
    return n;
  }
};

}  // namespace

TEST(AudioClipTest, LengthFromSamplesOrSeconds) {
  // 22050 samples last half a second, which puts the clip rate at 44100 per second.
  auto tone = AudioClip::Create("tone", std::vector<float>(22050, 0.5f));
  EXPECT_FLOAT_EQ(tone->length(), 0.5f);
  EXPECT_TRUE(tone->hasData());
  // 0.5 * 32767 = 16383.5, rounded up to 16384.
  EXPECT_EQ(tone->pcm()[0], 16384);
  auto silent = AudioClip::CreateSilent("gap", 1.25f);
  // 1.25 s * 44100 = 55125 samples, counted although no sample data is stored.
  EXPECT_EQ(silent->samples(), 55125);
  EXPECT_FALSE(silent->hasData());
  // A negative or NaN length gives an empty clip, so neither can reach the sample count.
  EXPECT_FLOAT_EQ(AudioClip::CreateSilent("bad", -3.0f)->length(), 0.0f);
  EXPECT_FLOAT_EQ(AudioClip::CreateSilent("nan", std::nanf(""))->length(), 0.0f);
}

TEST(AudioClipTest, FloatSamplesBecomeRoundedClipped16Bit) {
  const float nan = std::nanf("");
  auto clip = AudioClip::Create(
      "x", std::vector<float>{0.0f, 1.0f, -1.0f, 2.5f, -7.0f, 0.25f, -0.00002f, nan});
  // Input is clipped to -1..1 and scaled by 32767, so -1 gives -32767 and -32768 does not occur.
  // 0.25 gives 8191.75 and rounds to 8192; -0.00002 gives about -0.66 and rounds to -1, where
  // truncation would give 0. NaN becomes silence.
  EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 8192, -1, 0}));
  EXPECT_EQ(clip->samples(), 8);
  EXPECT_FLOAT_EQ(clip->sample(1), 1.0f);
}

TEST_F(AudioFixture, NonLoopingClipStopsPlayingWhenItEnds) {
  auto* s = MakeSource("fx");
  s->SetClip(AudioClip::CreateSilent("click", 0.5f));
  s->Play();
  // Kept in a local because the checks after the end still need the id of the finished voice.
  uint64_t voice = s->voiceId();
  ASSERT_NE(voice, 0u);
  // 29 frames reach 0.483 s and two more reach 0.517 s. Frame 30 would land on 0.5 s itself, where
  // float rounding could decide the result.
  engine.Advance(29 * kFrame, kFrame);  // just below 0.5 s
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29 * kFrame, 1e-4);
  engine.Advance(2 * kFrame, kFrame);  // just above
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_EQ(Count(AudioRecord::Kind::Stop, voice), 1);
  EXPECT_FALSE(backend.IsActive(voice));
}

TEST_F(AudioFixture, LoopingClipWrapsAndRunsOnRealTime) {
  auto* s = MakeSource("music");
  s->SetClip(AudioClip::CreateSilent("bgm", 1.0f));
  s->SetLoop(true);
  s->Play();
  engine.clock().timeScale = 0.0f;  // a paused game still hears its music
  engine.Advance(2.5, kFrame);
  EXPECT_TRUE(s->isPlaying());
  // 2.5 s into a 1 s loop is 0.5 s into the third pass. The single Play record below shows that
  // wrapping keeps the same voice.
  EXPECT_NEAR(s->time(), 0.5f, 1e-3);
  EXPECT_EQ(backend.Plays().size(), 1u);
}

TEST_F(AudioFixture, PauseHoldsTimeAndStopEndsEverything) {
  auto* s = MakeSource("fx");
  s->SetClip(AudioClip::CreateSilent("long", 3.0f));
  s->Play();
  engine.Advance(0.5, kFrame);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // A paused source reports that it is not playing, yet it keeps its voice, so UnPause can carry
  // on from the held time.
  EXPECT_TRUE(backend.IsPaused(s->voiceId()));
  engine.Advance(1.0, kFrame);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  s->PlayOneShot(AudioClip::CreateSilent("shot", 2.0f));
  // Stop ends the source's own clip and its one-shots together, so no voice may be left.
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_EQ(backend.activeVoiceCount(), 0);
}

TEST_F(AudioFixture, OneShotsOverlapAndEachEndsAtItsOwnLength) {
  auto* s = MakeSource("fx");
  s->SetVolume(0.8f);
  s->PlayOneShot(AudioClip::CreateSilent("short", 0.2f), 0.5f);
  s->PlayOneShot(AudioClip::CreateSilent("long", 0.6f));
  EXPECT_FALSE(s->isPlaying());  // one-shots are not the source's own clip
  EXPECT_EQ(s->oneShotCount(), 2);
  auto plays = backend.Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[0].oneShot);
  // The one-shot's scale multiplies the source volume: 0.8 * 0.5 = 0.4. The second call gives no
  // scale and plays at the full 0.8.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.8f);
  // 0.25 s is past the 0.2 s clip only; the next 0.4 s make 0.65 s, past the 0.6 s clip too.
  engine.Advance(0.25, kFrame);
  EXPECT_EQ(s->oneShotCount(), 1);
  engine.Advance(0.4, kFrame);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_EQ(backend.activeVoiceCount(), 0);
}

TEST_F(AudioFixture, MuteSilencesButTimeRunsOn) {
  auto* s = MakeSource("fx");
  s->SetClip(AudioClip::CreateSilent("click", 0.3f));
  s->SetMute(true);
  s->Play();
  EXPECT_FLOAT_EQ(backend.Plays().back().volume, 0.0f);
  s->PlayOneShot(AudioClip::CreateSilent("shot", 1.0f));
  EXPECT_FLOAT_EQ(backend.Plays().back().volume, 0.0f);
  engine.Advance(0.35, kFrame);
  EXPECT_FALSE(s->isPlaying());
  s->SetMute(false);
  // The last voice played is the 1 s one-shot, still running after 0.35 s, so unmuting must bring
  // it back to full volume.
  EXPECT_FLOAT_EQ(backend.VolumeOf(backend.Plays().back().voice), 1.0f);
}

TEST_F(AudioFixture, NullBackendRecordsWhatPlayed) {
  // Moves the clock off zero first, so the recorded start time of 1.0 can't pass as a default
  // value.
  engine.Advance(1.0, kFrame);
  auto* s = MakeSource("SoundManager");
  s->SetClip(AudioClip::CreateSilent("lobby", 10.0f));
  s->SetLoop(true);
  s->SetVolume(0.25f);
  s->Play();
  auto plays = backend.Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "lobby");
  EXPECT_EQ(plays[0].source, "SoundManager");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_NEAR(plays[0].time, 1.0, 1e-6);
  s->SetVolume(0.5f);  // a fade step reaches the back end
  EXPECT_EQ(backend.records().back().kind, AudioRecord::Kind::Volume);
  EXPECT_FLOAT_EQ(backend.VolumeOf(plays[0].voice), 0.5f);
  s->Play();  // a restart is a new voice
  EXPECT_EQ(backend.Plays().size(), 2u);
  // Play on a playing source ends the old voice before starting anew: two Play records, one active
  // voice.
  EXPECT_EQ(backend.activeVoiceCount(), 1);
}

TEST_F(AudioFixture, DisabledOrDestroyedSourcesFallSilent) {
  auto* s = MakeSource("fx");
  auto clip = AudioClip::CreateSilent("click", 5.0f);
  s->SetClip(clip);
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend.activeVoiceCount(), 0);
  Debug::ClearCaptured();
  s->Play();
  s->PlayOneShot(clip);
  EXPECT_EQ(backend.activeVoiceCount(), 0);
  // Each call refused on the disabled source logs one message, hence two. The log is cleared
  // beforehand so that earlier messages don't count.
  EXPECT_EQ(Debug::Captured().size(), 2u);

  s->SetEnabled(true);
  s->Play();
  s->PlayOneShot(clip);
  Destroy(s->gameObject());
  // Destroy takes effect at the end of the frame, so the voices stop only after a step.
  engine.Step(kFrame);
  EXPECT_EQ(backend.activeVoiceCount(), 0);
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenEnabled) {
  // Outside a construction block AddComponent enables the source at once, before it has a clip.
  // The block holds that back until EndConstruction. Play-on-awake is not set here, so the test
  // also relies on it being on by default.
  engine.BeginConstruction();
  auto* s = GameObject::Create("ambience")->AddComponent<AudioSource>();
  s->SetClip(AudioClip::CreateSilent("wind", 1.0f));
  engine.EndConstruction();
  EXPECT_TRUE(s->isPlaying());
}

TEST(AudioMixerTest, DecibelParameters) {
  AudioMixer mixer;
  auto* music = mixer.AddGroup("Music");
  ASSERT_TRUE(mixer.ExposeVolume("BGMVol", music));
  // A parameter name belongs to the first group it was exposed for; a second claim is refused.
  EXPECT_FALSE(mixer.ExposeVolume("BGMVol", mixer.master()));

  // Values are clamped to -80..20 dB and gain is 10^(dB/20), so -20 gives 0.1 and 50 is stored as
  // 20, a gain of 10. The floor of -80 counts as full silence.
  struct Case {
    float setDb;
    float storedDb;
    float gain;
  };
  for (Case c :
       {Case{0, 0, 1}, Case{-6.0206f, -6.0206f, 0.5f}, Case{-20, -20, 0.1f}, Case{-80, -80, 0},
        Case{-200, -80, 0}, Case{6.0206f, 6.0206f, 2.0f}, Case{50, 20, 10}}) {
    SCOPED_TRACE(c.setDb);
    EXPECT_TRUE(mixer.SetFloat("BGMVol", c.setDb));
    // A value no case uses, so the check fails if GetFloat returns true without writing.
    float got = 123;
    EXPECT_TRUE(mixer.GetFloat("BGMVol", got));
    EXPECT_FLOAT_EQ(got, c.storedDb);
    EXPECT_NEAR(mixer.Gain(music), c.gain, 1e-4);
  }
  EXPECT_TRUE(mixer.ClearFloat("BGMVol"));
  float got = 123;
  mixer.GetFloat("BGMVol", got);
  EXPECT_FLOAT_EQ(got, 0.0f);

  // Unknown names report false and leave the caller's variable as it was.
  float untouched = 7;
  EXPECT_FALSE(mixer.SetFloat("Nope", -10));
  EXPECT_FALSE(mixer.GetFloat("Nope", untouched));
  EXPECT_FALSE(mixer.ClearFloat("Nope"));
  EXPECT_FLOAT_EQ(untouched, 7);
}

TEST_F(AudioFixture, MixerChangesReachPlayingVoicesAtFrameEnd) {
  AudioMixer mixer;
  auto* fx = mixer.AddGroup("FX");
  auto* ui = mixer.AddGroup("UI", fx);
  mixer.ExposeVolume("FXVol", fx);
  mixer.ExposeVolume("MasterVol", mixer.master());
  auto* s = MakeSource("fx");
  s->SetOutputAudioMixerGroup(ui);
  s->SetClip(AudioClip::CreateSilent("loop", 1.0f));
  s->SetLoop(true);
  s->Play();
  uint64_t voice = s->voiceId();
  mixer.SetFloat("FXVol", -6.0206f);
  mixer.SetFloat("MasterVol", -6.0206f);
  // SetFloat alone sends nothing to the backend; the voice keeps its volume until the step below
  // ends the frame.
  EXPECT_FLOAT_EQ(backend.VolumeOf(voice), 1.0f);
  engine.Step(kFrame);
  // UI has no parameter of its own but sits under FX, which sits under the master: 0.5 * 0.5 =
  // 0.25.
  EXPECT_NEAR(backend.VolumeOf(voice), 0.25f, 1e-4);  // nested groups multiply
  mixer.SetFloat("FXVol", -80);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(backend.VolumeOf(voice), 0.0f);
}

TEST_F(AudioFixture, FrameEndSendsOnlyVolumesThatChanged) {
  // Held by pointer so that the test can destroy the mixer while its group is still the source's
  // output.
  auto mixer = std::make_unique<AudioMixer>();
  auto* fx = mixer->AddGroup("FX");
  mixer->ExposeVolume("FXVol", fx);
  auto* s = MakeSource("fx");
  s->SetOutputAudioMixerGroup(fx);
  s->SetClip(AudioClip::CreateSilent("loop", 1.0f));
  s->SetLoop(true);
  s->Play();
  uint64_t voice = s->voiceId();
  mixer->SetFloat("FXVol", -6.0206f);
  engine.Step(kFrame);
  EXPECT_NEAR(backend.VolumeOf(voice), 0.5f, 1e-4);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(Count(AudioRecord::Kind::Volume, voice), 1);  // quiet frames send nothing

  // A new voice on an unchanged mixer starts at the right volume; a changed one is followed.
  s->PlayOneShot(AudioClip::CreateSilent("blip", 0.5f), 0.5f);
  // One-shot scale 0.5 times group gain 0.5, applied in the Play call itself without waiting for a
  // frame end.
  EXPECT_NEAR(backend.Plays().back().volume, 0.25f, 1e-4);
  engine.Step(kFrame);
  mixer->SetFloat("FXVol", 0.0f);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(backend.VolumeOf(voice), 1.0f);
  EXPECT_FLOAT_EQ(backend.VolumeOf(backend.Plays().back().voice), 0.5f);

  // The group going away routes the source straight to the listener.
  mixer->SetFloat("FXVol", -6.0206f);
  engine.Step(kFrame);
  EXPECT_NEAR(backend.VolumeOf(voice), 0.5f, 1e-4);
  // The group pointer fx dies with the mixer and must not be used from here on.
  mixer.reset();
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(backend.VolumeOf(voice), 1.0f);
}

TEST_F(AudioFixture, AHandedOverBackEndTakesEveryVoiceOnAndTheOldOneFallsSilent) {
  // A sound device opened after the game started: what plays goes on there.
  struct Recording : NullAudioBackend {
    std::vector<AudioVoice> played;
    // Notes the voice as handed over, then lets the base record it too, since IsPaused and
    // IsActive rely on that.
    void Play(const AudioVoice& voice) override {
      played.push_back(voice);
      NullAudioBackend::Play(voice);
    }
  };
  // The stand-in is freed by the hand-over; it tells how many voices it still held.
  struct StandIn : NullAudioBackend {
    int* leftPlaying = nullptr;
    // Runs before the base class is torn down, so the voice count can still be read.
    ~StandIn() override { *leftPlaying = activeVoiceCount(); }
  };
  int leftPlaying = -1;
  auto standIn = std::make_unique<StandIn>();
  standIn->leftPlaying = &leftPlaying;
  AudioSystem& audio = AudioSystem::Current();
  audio.SetBackend(std::move(standIn));
  audio.ExpectBackend();
  EXPECT_TRUE(audio.backendExpected());
  auto* music = MakeSource("bgMusic");
  music->SetClip(AudioClip::CreateSilent("lobby", 10.0f));
  music->SetLoop(true);
  music->SetVolume(0.5f);
  music->Play();
  auto* fx = MakeSource("fxSound");
  fx->PlayOneShot(AudioClip::CreateSilent("click", 2.0f), 0.5f);
  auto* paused = MakeSource("paused");
  paused->SetClip(AudioClip::CreateSilent("tick", 5.0f));
  paused->Play();
  paused->Pause();
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);

  auto device = std::make_unique<Recording>();
  // Taken before the move, because the audio system owns the device afterwards.
  Recording& heard = *device;
  audio.HandOver(std::move(device));
  EXPECT_FALSE(audio.backendExpected());
  EXPECT_EQ(leftPlaying, 0);  // the stand-in stopped them all
  ASSERT_EQ(heard.played.size(), 3u);
  EXPECT_EQ(heard.played[0].clip->name(), "lobby");
  EXPECT_TRUE(heard.played[0].loop);
  // The 30 frames before the hand-over make 0.5 s, so the new voice starts there and not at the
  // clip's beginning.
  EXPECT_NEAR(heard.played[0].startTime, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(heard.played[0].volume, 0.5f);
  EXPECT_EQ(heard.played[1].clip->name(), "click");
  EXPECT_TRUE(heard.played[1].oneShot);
  EXPECT_NEAR(heard.played[1].startTime, 0.5f, 1e-3f);
  EXPECT_TRUE(heard.IsPaused(heard.played[2].id));

  // They go on from there as before: the one-shot ends at its length, the loop plays on.
  for (int i = 0; i < 120; ++i) engine.Step(kFrame);
  // 120 more frames bring the click to 2.5 s, past its 2 s length, while the 10 s loop is still in
  // its first pass.
  EXPECT_FALSE(heard.IsActive(heard.played[1].id));
  EXPECT_TRUE(heard.IsActive(heard.played[0].id));
  EXPECT_TRUE(music->isPlaying());
}
