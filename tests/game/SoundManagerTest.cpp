/*
 * Drives the sound manager on a null audio backend and judges it by the voices that backend
 * records. The fixture sets up preferences, random seed and templates, and creates the manager on
 * first use, so a test can store settings or install services beforehand. A test then calls the
 * manager, advances the engine in small frames to let fades run, and reads back voices, volumes
 * and mixer levels. The record of plays is shared state: Started empties it, so a later look sees
 * just what came after. The table of game sounds feeds the tests that go through the whole
 * enumeration.
 */
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "content/sound/SoundManagerTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeAnalytics.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/LevelResult.h"
#include "progress/PlayerDataManager.h"
#include "progress/TypeEquipment.h"
#include "services/GameService.h"
#include "services/SoundData.h"
#include "services/SoundManager.h"

using GameSound = SoundManager::GameSound;
using engine::AudioRecord;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetLogEnabled(false);
    engine::PlayerPrefs::Use(nullptr);
    // A fixed seed gives the same draws on each run, so the tests of random sets cannot fail now
    // and then by chance.
    engine::Random::InitState(1234);
    RegisterSoundTemplates();
  }
  // Preferences are reached through static calls and outlive the fixture, hence the same call
  // before and after each test.
  void TearDown() override { engine::PlayerPrefs::Use(nullptr); }

  // The game's path: the data store of the master scene, then the manager from its template,
  // started on the next frame.
  SoundManager& Manager() {
    // Created on the first call and not in SetUp, because stored settings must be in place before
    // the manager starts. Later calls return the same object.
    if (!manager) {
      engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
      manager = SoundManager::Instance();
      // An ASSERT would not compile here, since it returns without a value.
      EXPECT_NE(manager, nullptr);
      engine.Step(kFrame);
      // Drops whatever was recorded during start-up, so a test sees only voices it caused.
      backend().Clear();
    }
    return *manager;
  }
  engine::NullAudioBackend& backend() {
    return *engine.System<engine::AudioSystem>().nullBackend();
  }

  // "channel/clip" of every voice started since the last call.
  std::vector<std::string> Started() {
    std::vector<std::string> out;
    for (const AudioRecord& r : backend().Plays()) out.push_back(r.source + "/" + r.clip);
    backend().Clear();
    return out;
  }
  // Empties the record, plays, and returns the one "channel/clip" started. With none or several it
  // returns text such as "(2 voices)", which matches no expected name and shows the count in the
  // failure message.
  std::string PlayOnce(GameSound sound) {
    Started();
    Manager().PlayFxSound(sound);
    std::vector<std::string> s = Started();
    return s.size() == 1 ? s[0] : "(" + std::to_string(s.size()) + " voices)";
  }
  float Volume(uint64_t voice) { return backend().VolumeOf(voice); }
  // Halfway through a fade, whatever its ease.
  void ExpectPartway(uint64_t voice) {
    // At half time a linear fade stands at 0.5, a sine ease-in at about 0.29 and a sine ease-out
    // at about 0.71; the bounds admit all three but neither end of the fade.
    EXPECT_GT(Volume(voice), 0.1f);
    EXPECT_LT(Volume(voice), 0.9f);
  }
  // Needs a play still in the record: call it after playing and before Started, which would leave
  // back() nothing to return.
  uint64_t LastVoice() { return backend().Plays().back().voice; }
  float Db(const char* parameter) {
    // Starts at a value no test expects, so a failed read cannot pass for 0 dB.
    float db = 1.0f;
    EXPECT_TRUE(Manager().audioMixer->GetFloat(parameter, db));
    return db;
  }

  engine::Engine engine;
  // Null until Manager() is first called. Not owned: the component belongs to the engine above.
  SoundManager* manager = nullptr;
};

// What one game sound must produce. The channel is the audio source's name, the part before the
// slash in the recorded text.
struct Row {
  GameSound sound;
  std::string channel;
  std::string clip;  // a set's name plays one of "<set>_<i>"
  bool set = false;
};

// The whole table, in value order.
const std::vector<Row>& Table() {
  using S = GameSound;
  // Row i must hold the enumerator of value i, here 0 to 41, so a new sound goes in at its own
  // value and not simply at the end.
  static const std::vector<Row> rows = {
      {S::BGM, "bgMusic", "AudiosLobby_0"},
      {S::Footstep, "fxSoundFootStep", "Footstep"},
      {S::Spin, "fxSound", "AudioSpinWheel"},
      {S::Lobby, "bgMusic", "AudiosLobby", true},
      {S::ClockTick, "fxSound", "AudioClockTick"},
      {S::RewardClick, "fxSound", "AudioRewardClick"},
      {S::IGM, "bgMusic", "AudiosLobby", true},
      {S::EmptyAttack, "fxSound", "stickManHit", true},
      {S::AxeAttack, "fxSound", "stickmanAxe", true},
      {S::DaggerAttack, "fxSound", "stickDagger", true},
      {S::HammerAttack, "fxSound", "stickmanHammer", true},
      {S::SwordAttack, "fxSound", "stickManSword", true},
      {S::BossAttack, "fxSound", "BossAttack"},
      {S::AxeGet, "fxSound", "GetAxe"},
      {S::DaggerGet, "fxSound", "GetDagger"},
      {S::HammerGet, "fxSound", "GetHammer"},
      {S::SwordGet, "fxSound", "GetSword"},
      {S::Die, "fxSound", "stickManDie", true},
      {S::BossDie, "fxSound", "BossDie"},
      {S::BigBossDie, "fxSound", "BigBossDie"},
      {S::ChangeSize, "fxSound", "ChangeSize"},
      {S::Grab, "fxSound", "Grab"},
      {S::GrabRelease, "fxSound", "GrabRelease"},
      {S::GirlTwerk, "fxSound", "GirlTwerk", true},
      {S::GirlWin, "fxSound", "GirlWin", true},
      {S::GirlLose, "fxSound", "GirlLose"},
      {S::GirlWinLoop, "bgMusic", "GirlWinLoop"},
      {S::BrothelLoop, "bgMusic", "BrothelLoop"},
      {S::OpenChest, "fxSound", "OpenChest"},
      {S::Coin, "fxSound", "Coin"},
      {S::ShopPurchase, "fxSound", "ShopPurchase"},
      {S::TrapBear, "fxSound", "TrapBear"},
      {S::TrapSaw, "fxSound", "TrapSaw"},
      {S::PowerUp, "fxSound", "PowerUp"},
      {S::BlueDie, "fxSound", "BlueDie"},
      {S::BlueAttack, "fxSound", "BlueAttack"},
      {S::GreenDie, "fxSound", "GreenDie"},
      {S::GreenAttack, "fxSound", "GreenAttack"},
      {S::PurpleDie, "fxSound", "PurpleDie"},
      {S::PurpleAttack, "fxSound", "PurpleAttack"},
      {S::OrangeDie, "fxSound", "OrangeDie"},
      {S::OrangeAttack, "fxSound", "OrangeAttack"},
  };
  return rows;
}

bool IsMemberOf(const std::string& played, const Row& row) {
  const std::string prefix = row.channel + "/" + row.clip;
  if (!row.set) return played == prefix;
  // Searching from position 0 only makes this a starts-with test. The underscore keeps a set apart
  // from longer names: "GirlWin_" does not match "GirlWinLoop".
  return played.rfind(prefix + "_", 0) == 0;
}

}  // namespace

TEST_F(SoundManagerTest, EveryGameSoundPlaysItsClipOnItsChannel) {
  // Equal counts, together with the check that each row sits at its own value, prove that the
  // table has no gap or duplicate.
  ASSERT_EQ(static_cast<int>(Table().size()), SoundManager::kGameSoundCount);
  for (size_t i = 0; i < Table().size(); ++i) {
    const Row& row = Table()[i];
    ASSERT_EQ(static_cast<int>(row.sound), static_cast<int>(i));
    SCOPED_TRACE(ToString(row.sound));
    // Footsteps already running are not started again, so they are stopped first to let the
    // Footstep row produce a voice.
    Manager().StopFootStep();
    const std::string played = PlayOnce(row.sound);
    EXPECT_TRUE(IsMemberOf(played, row)) << played;
    const bool channelLoops = row.channel != "fxSound";
    // Effects go out as one-shots and are seen through their count; music and footsteps occupy
    // their channel, so there the playing and loop states are checked.
    if (row.channel == "fxSound") {
      EXPECT_GT(Manager().fxSound->oneShotCount(), 0);
    } else {
      engine::AudioSource* channel =
          row.channel == "bgMusic" ? Manager().bgMusic.get() : Manager().fxSoundFootStep.get();
      EXPECT_TRUE(channel->isPlaying());
      EXPECT_EQ(channel->loop(), channelLoops);
    }
  }
}

TEST_F(SoundManagerTest, SetsDrawEveryMemberAndNothingElse) {
  for (const Row& row : Table()) {
    if (!row.set) continue;
    SCOPED_TRACE(ToString(row.sound));
    std::set<std::string> seen;
    // With three members drawn evenly, the chance that 60 draws miss a given one is (2/3)^60,
    // about 3 in 10^11.
    for (int i = 0; i < 60; ++i) {
      const std::string played = PlayOnce(row.sound);
      ASSERT_TRUE(IsMemberOf(played, row)) << played;
      seen.insert(played);
    }
    // IGM leaves out the main-menu track; every other set is drawn over all of it.
    const std::set<std::string> expected =
        row.sound == GameSound::IGM
            ? std::set<std::string>{"bgMusic/AudiosLobby_1", "bgMusic/AudiosLobby_2"}
            : std::set<std::string>{row.channel + "/" + row.clip + "_0",
                                    row.channel + "/" + row.clip + "_1",
                                    row.channel + "/" + row.clip + "_2"};
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(SoundManagerTest, GirlWinNeverRepeatsTheClipJustPlayed) {
  std::string previous;
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string played = PlayOnce(GameSound::GirlWin);
    // The empty starting value differs from any recorded name, so the first play passes. A plain
    // draw from three clips would get through the other 199 comparisons with a chance of only
    // (2/3)^199.
    ASSERT_NE(played, previous) << "play " << i;
    previous = played;
    seen.insert(played);
  }
  EXPECT_EQ(seen.size(), 3u);

  // With a single clip there is nothing else to take.
  SoundData::Clip only = Manager().soundData->GirlWin[1];
  Manager().soundData->GirlWin = {only};
  // Three plays, so that at least the last two find the sole clip to be the one just played: the
  // rule against repeats must give way instead of searching on or staying silent.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PlayOnce(GameSound::GirlWin), "fxSound/GirlWin_1");
}

TEST_F(SoundManagerTest, OtherEnumerationsAndShortcutsPlayTheirClips) {
  struct Case {
    const char* what;
    std::function<void(SoundManager&)> play;
    std::string expected;
  };
  // Some shortcuts share a clip with other sounds: the reward plays PowerUp, and the imposter's
  // win plays the same clip as Lose. The button goes out on coffinSource, a channel that the
  // effects switch leaves alone.
  const std::vector<Case> cases = {
      {"Win", [](SoundManager& s) { s.PlayFxSound(LevelResult::Win); }, "fxSound/AudioWin"},
      {"Lose", [](SoundManager& s) { s.PlayFxSound(LevelResult::Lose); }, "fxSound/AudioLose"},
      {"PICK_COIN", [](SoundManager& s) { s.PlayFxSound(TypeSoundIngame::PICK_COIN); },
       "fxSound/ListAudioCollects_0"},
      {"COLLECT_SPEED",
       [](SoundManager& s) { s.PlaySoundCollectible(TypeSoundIngame::COLLECT_SPEED); },
       "fxSound/ListAudioCollects_1"},
      {"button", [](SoundManager& s) { s.PlaySoundButton(); }, "coffinSource/AudioClickBtn"},
      {"spin", [](SoundManager& s) { s.PlaySoundSpin(); }, "fxSound/AudioSpinWheel"},
      {"reward", [](SoundManager& s) { s.PlaySoundReward(); }, "fxSound/PowerUp"},
      {"revive", [](SoundManager& s) { s.PlaySoundRevive(); }, "fxSound/AudioRevive"},
      {"crewmate", [](SoundManager& s) { s.PlaySoundStartCrewmate(); },
       "fxSound/AudioStartCrewmate"},
      {"impostor", [](SoundManager& s) { s.PlaySoundStartImpostor(); },
       "fxSound/AudioStartImpostor"},
      {"over time", [](SoundManager& s) { s.PlaySoundOverTime(); }, "fxSound/AudioOverTime"},
      {"win crewmate", [](SoundManager& s) { s.PlaySoundWinCrewmate(); }, "fxSound/AudioWin"},
      {"win imposter", [](SoundManager& s) { s.PlaySoundWinImposter(); }, "fxSound/AudioLose"},
  };
  SoundManager& sm = Manager();
  for (const Case& c : cases) {
    Started();
    c.play(sm);
    // Comparing the whole list also fails when a call starts a second voice.
    EXPECT_EQ(Started(), std::vector<std::string>{c.expected}) << c.what;
  }
}

namespace {
// Has no ToString, so the error message is expected to carry the number 5 where Pet and Skin
// appear by name.
enum class Unnamed { Value = 5 };
}

TEST_F(SoundManagerTest, ValuesOutsideTheListsRaiseErrors) {
  struct Case {
    const char* what;
    std::function<void(SoundManager&)> call;
    bool outOfRange;      // else invalid argument
    std::string message;  // checked when given
  };
  // Two kinds of error are told apart. A value without a sound, or without a stop, in an
  // enumeration the manager handles raises out_of_range: 42 and -1 lie just past the two ends of
  // the list. A foreign enumeration raises invalid_argument, and so does the form with a channel,
  // even for Coin.
  const std::vector<Case> cases = {
      {"GameSound 42", [](SoundManager& s) { s.PlayFxSound(static_cast<GameSound>(42)); }, true,
       ""},
      {"GameSound -1", [](SoundManager& s) { s.PlayFxSound(static_cast<GameSound>(-1)); }, true,
       ""},
      {"NotDecided", [](SoundManager& s) { s.PlayFxSound(LevelResult::NotDecided); }, true, ""},
      {"NONE", [](SoundManager& s) { s.PlayFxSound(TypeSoundIngame::NONE); }, true, ""},
      {"collectible NONE", [](SoundManager& s) { s.PlaySoundCollectible(TypeSoundIngame::NONE); },
       true, ""},
      {"foreign enum", [](SoundManager& s) { s.PlayFxSound(TypeEquipment::Pet); }, false,
       "Pet is not supported"},
      {"unnamed enum", [](SoundManager& s) { s.PlayFxSound(Unnamed::Value); }, false,
       "5 is not supported"},
      {"with a channel", [](SoundManager& s) { s.PlayFxSound(GameSound::Coin, s.fxSound.get()); },
       false, "Coin is not supported"},
      {"stop Coin", [](SoundManager& s) { s.StopSound(GameSound::Coin); }, true, ""},
      {"stop GameSound 42", [](SoundManager& s) { s.StopSound(static_cast<GameSound>(42)); }, true,
       ""},
      {"stop foreign", [](SoundManager& s) { s.StopSound(TypeEquipment::Skin); }, false,
       "Skin is not supported"},
  };
  SoundManager& sm = Manager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Caught by hand because the expected type changes from case to case and the message is read
    // as well. Neither exception derives from the other, so the order of the handlers does not
    // matter.
    try {
      c.call(sm);
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range&) {
      EXPECT_TRUE(c.outOfRange);
    } catch (const std::invalid_argument& e) {
      EXPECT_FALSE(c.outOfRange);
      if (!c.message.empty()) {
        EXPECT_EQ(e.what(), c.message);
      }
    }
    // A rejected call must not have started a voice. Reading the record also empties it for the
    // next case.
    EXPECT_TRUE(Started().empty());
  }
}

TEST_F(SoundManagerTest, MusicFadesInAndANewTrackReplacesTheOldAtOnce) {
  SoundManager& sm = Manager();
  sm.PlayFxSound(GameSound::BGM);
  const uint64_t lobby = LastVoice();
  // The record keeps the volume a voice had when it started, so this shows the fade beginning from
  // silence.
  EXPECT_FLOAT_EQ(backend().Plays().back().volume, 0.0f);
  engine.Advance(0.5, kFrame);
  ExpectPartway(lobby);
  // Brings the total to 1.05 s, three frames past the 1 s fade, so rounding in the frame count
  // cannot leave it unfinished.
  engine.Advance(0.55, kFrame);
  EXPECT_FLOAT_EQ(Volume(lobby), 1.0f);

  sm.PlayFxSound(GameSound::IGM);
  const uint64_t level = LastVoice();
  // No frame has passed since the new track began, so the old voice must be cut in the call itself
  // and not faded out alongside.
  EXPECT_FALSE(backend().IsActive(lobby));
  EXPECT_TRUE(backend().IsActive(level));
  EXPECT_FLOAT_EQ(Volume(level), 0.0f);
  engine.Advance(0.5, kFrame);
  ExpectPartway(level);
  engine.Advance(0.55, kFrame);
  EXPECT_FLOAT_EQ(Volume(level), 1.0f);
}

TEST_F(SoundManagerTest, StoppingMusicFadesOutOverASecondThenStops) {
  // These are the five sounds that the table puts on bgMusic.
  for (GameSound music : {GameSound::BGM, GameSound::Lobby, GameSound::IGM, GameSound::GirlWinLoop,
                          GameSound::BrothelLoop}) {
    SCOPED_TRACE(ToString(music));
    SoundManager& sm = Manager();
    sm.PlayFxSound(music);
    const uint64_t voice = LastVoice();
    // Lets the fade-in finish, so that the fade-out below starts from full volume.
    engine.Advance(1.1, kFrame);
    sm.StopSound(music);
    engine.Advance(0.5, kFrame);
    EXPECT_TRUE(backend().IsActive(voice));
    ExpectPartway(voice);
    engine.Advance(0.55, kFrame);
    EXPECT_FALSE(backend().IsActive(voice));
    EXPECT_FALSE(sm.bgMusic->isPlaying());
  }
}

TEST_F(SoundManagerTest, ATrackStartedDuringAFadeOutKeepsPlaying) {
  SoundManager& sm = Manager();
  sm.PlayFxSound(GameSound::BGM);
  engine.Advance(1.1, kFrame);
  sm.StopSound(GameSound::BGM);
  // The fade-out now has 0.7 s left, and ends by stopping the channel that the next track is about
  // to use.
  engine.Advance(0.3, kFrame);
  sm.PlayFxSound(GameSound::BrothelLoop);
  const uint64_t castle = LastVoice();
  // Long enough for both the old fade's end and the new track's 1 s fade-in, so a leftover stop
  // would show as an inactive voice.
  engine.Advance(2.0, kFrame);
  EXPECT_TRUE(backend().IsActive(castle));
  EXPECT_FLOAT_EQ(Volume(castle), 1.0f);
}

TEST_F(SoundManagerTest, MusicSwitchedOffFadesInToSilenceAndOnRestoresAtOnce) {
  SoundManager& sm = Manager();
  sm.SettingMusic(false);
  // bgVol is the level that fades head for; at 0 a new track fades from silence to silence.
  EXPECT_FLOAT_EQ(sm.bgVol, 0.0f);
  sm.PlayFxSound(GameSound::Lobby);
  const uint64_t voice = LastVoice();
  engine.Advance(2.0, kFrame);
  EXPECT_FLOAT_EQ(sm.bgMusic->volume(), 0.0f);
  EXPECT_TRUE(sm.bgMusic->mute());
  EXPECT_FLOAT_EQ(Volume(voice), 0.0f);

  // The voice has kept running while muted, and no frame follows before the checks, so the volume
  // must jump back without a fade.
  sm.SettingMusic(true);
  EXPECT_FLOAT_EQ(sm.bgVol, 1.0f);
  EXPECT_FALSE(sm.bgMusic->mute());
  EXPECT_FLOAT_EQ(Volume(voice), 1.0f);
}

TEST_F(SoundManagerTest, EffectsSwitchedOffStillPlaySilentlyButButtonsSound) {
  SoundManager& sm = Manager();
  sm.SettingFxSound(false);
  for (engine::AudioSource* channel : {sm.fxSound.get(), sm.fxSoundFootStep.get()}) {
    EXPECT_TRUE(channel->mute());
    EXPECT_FLOAT_EQ(channel->volume(), 0.0f);
  }
  // A muted effect still starts a voice, only at volume 0, so code that counts plays sees no
  // difference.
  sm.PlayFxSound(GameSound::Coin);
  EXPECT_EQ(backend().Plays().back().clip, "Coin");
  EXPECT_FLOAT_EQ(backend().Plays().back().volume, 0.0f);
  sm.PlaySoundButton();
  EXPECT_EQ(backend().Plays().back().clip, "AudioClickBtn");
  EXPECT_FLOAT_EQ(backend().Plays().back().volume, 1.0f);

  sm.SettingFxSound(true);
  EXPECT_FALSE(sm.fxSound->mute());
  EXPECT_FLOAT_EQ(sm.fxSoundFootStep->volume(), 1.0f);
}

TEST_F(SoundManagerTest, StoredSettingsApplyAtStart) {
  // Written before Manager() is called, because the settings are read when the manager starts.
  engine::PlayerPrefs::SetInt("SoundSetting", 0);
  engine::PlayerPrefs::SetInt("MusicSetting", 0);
  SoundManager& sm = Manager();
  EXPECT_TRUE(sm.fxSound->mute());
  EXPECT_TRUE(sm.fxSoundFootStep->mute());
  EXPECT_TRUE(sm.bgMusic->mute());
  EXPECT_FLOAT_EQ(sm.bgVol, 0.0f);
  EXPECT_FALSE(sm.coffinSource->mute());
  EXPECT_FALSE(sm.isPlayFootStep);
}

TEST_F(SoundManagerTest, FootstepsStartOnceUntilStopped) {
  SoundManager& sm = Manager();
  // Three requests by two routes give a single voice: isPlayFootStep stays set until a stop and
  // holds back repeats.
  sm.PlayFootStep();
  sm.PlayFxSound(GameSound::Footstep);
  sm.PlayFootStep();
  EXPECT_EQ(Started(), std::vector<std::string>{"fxSoundFootStep/Footstep"});
  EXPECT_TRUE(sm.isPlayFootStep);
  EXPECT_TRUE(sm.fxSoundFootStep->isPlaying());
  EXPECT_TRUE(sm.fxSoundFootStep->loop());

  sm.StopSound(GameSound::Footstep);
  EXPECT_FALSE(sm.isPlayFootStep);
  EXPECT_FALSE(sm.fxSoundFootStep->isPlaying());
  // The stop cleared the flag, so the first of these two calls starts a new voice and the second
  // is ignored again.
  sm.PlayFootStep();
  sm.PlayFootStep();
  EXPECT_EQ(Started(), std::vector<std::string>{"fxSoundFootStep/Footstep"});
  sm.StopFootStep();
  EXPECT_EQ(backend().activeVoiceCount(), 0);
}

TEST_F(SoundManagerTest, OnlyTheFirstFootstepOfTheInstallationIsReported) {
  auto fake = std::make_unique<engine::FakeAnalytics>();
  // Taken before the fake is moved into the services, which own it from then on.
  engine::FakeAnalytics* analytics = fake.get();
  engine.System<engine::Services>().SetAnalytics(std::move(fake));
  auto* platform = engine::GameObject::Create("GameService")->AddComponent<GameService>();
  SoundManager& sm = Manager();
  platform->SetFirebaseInitialized(true);
  auto reports = [&] {
    int n = 0;
    for (const std::string& name : analytics->EventNames()) n += name == "first_use_joystik";
    return n;
  };
  sm.PlayFootStep();
  sm.PlayFootStep();
  EXPECT_EQ(reports(), 1);
  sm.StopFootStep();
  // Stopping let the footsteps start anew, yet the count stays at 1: the stored preference holds
  // back the report, not the flag for running footsteps.
  sm.PlayFootStep();
  EXPECT_EQ(reports(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("first_use_joystik"), 1);
}

TEST_F(SoundManagerTest, StoppingEffectsCutsTheEffectsChannel) {
  struct Case {
    const char* what;
    std::function<void(SoundManager&)> stop;
  };
  // Stopping any of these cuts the whole effects channel, whichever sound it carries: in the Win
  // case it is still Spin that is playing.
  const std::vector<Case> cases = {
      {"Spin", [](SoundManager& s) { s.StopSound(GameSound::Spin); }},
      {"ClockTick", [](SoundManager& s) { s.StopSound(GameSound::ClockTick); }},
      {"RewardClick", [](SoundManager& s) { s.StopSound(GameSound::RewardClick); }},
      {"Win", [](SoundManager& s) { s.StopSound(LevelResult::Win); }},
      {"PICK_COIN", [](SoundManager& s) { s.StopSound(TypeSoundIngame::PICK_COIN); }},
  };
  SoundManager& sm = Manager();
  sm.PlayFxSound(GameSound::BGM);
  const uint64_t music = LastVoice();
  for (const Case& c : cases) {
    sm.PlayFxSound(GameSound::Spin);
    ASSERT_GT(sm.fxSound->oneShotCount(), 0);
    c.stop(sm);
    EXPECT_EQ(sm.fxSound->oneShotCount(), 0) << c.what;
  }
  // Music has its own channel and must survive all five stops.
  EXPECT_TRUE(backend().IsActive(music));
}

TEST_F(SoundManagerTest, CoffinThemeSinksBothGroupsThenPlays) {
  SoundManager& sm = Manager();
  sm.PlayCoffinTheme(true, 3.0f);  // 1 s wait, 2 s fade
  // Still inside the 1 s wait, so neither group may have moved yet.
  engine.Advance(0.95, kFrame);
  EXPECT_FLOAT_EQ(Db("BGMVol"), 0.0f);
  EXPECT_FLOAT_EQ(Db("FXVol"), 0.0f);
  // At 2.0 s the fade is halfway, at -80 * 0.2929 = -23.4 dB. The level falls by about 0.74 dB a
  // frame there, so the tolerance of 1.5 dB allows for some two frames.
  engine.Advance(1.05, kFrame);
  // Sine ease-in at half time: 1 - cos(45 degrees) of the way.
  EXPECT_NEAR(Db("BGMVol"), -80.0f * 0.2929f, 1.5f);
  EXPECT_NEAR(Db("FXVol"), -80.0f * 0.2929f, 1.5f);
  EXPECT_FALSE(sm.coffinSource->isPlaying());
  engine.Advance(1.05, kFrame);
  EXPECT_FLOAT_EQ(Db("BGMVol"), -80.0f);
  EXPECT_FLOAT_EQ(Db("FXVol"), -80.0f);
  EXPECT_TRUE(sm.coffinSource->isPlaying());
  EXPECT_EQ(backend().Plays().back().clip, "CoffinTheme");

  // With a length of 0 the levels return and the theme stops within the call; no frame is stepped
  // before the checks.
  sm.PlayCoffinTheme(false, 0.0f);
  EXPECT_FLOAT_EQ(Db("BGMVol"), 0.0f);
  EXPECT_FLOAT_EQ(Db("FXVol"), 0.0f);
  EXPECT_FALSE(sm.coffinSource->isPlaying());
}

TEST_F(SoundManagerTest, CoffinThemeSwitchedOffBeforeItStartsStaysOff) {
  SoundManager& sm = Manager();
  sm.PlayCoffinTheme(true, 3.0f);
  // Half a second into the fade, with the theme's start still to come. Switching off has to cancel
  // both.
  engine.Advance(1.5, kFrame);
  sm.PlayCoffinTheme(false, 0.0f);
  // Runs to 4.5 s, well past the 3 s at which the theme would have started.
  engine.Advance(3.0, kFrame);
  EXPECT_FLOAT_EQ(Db("BGMVol"), 0.0f);
  EXPECT_FLOAT_EQ(Db("FXVol"), 0.0f);
  EXPECT_FALSE(sm.coffinSource->isPlaying());
}

TEST_F(SoundManagerTest, IsOnVibrationReadsItsStoredFlag) {
  SoundManager& sm = Manager();
  // With nothing stored, vibration counts as on.
  EXPECT_TRUE(sm.IsOnVibration());
  // The 2 shows that only 1 means on, not any non-zero value. Ending on 1 shows that the flag is
  // read anew at each call.
  for (int stored : {0, 2, 1}) {
    engine::PlayerPrefs::SetInt("OnVibration", stored);
    EXPECT_EQ(sm.IsOnVibration(), stored == 1) << stored;
  }
}
