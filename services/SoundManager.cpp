/*
 * Plays sounds by name, looking clips up in SoundData. Music shares one looping channel that fades
 * in and out, most effects are one-shots on fxSound, and footsteps have a channel of their own.
 * Start applies the player's settings, and the music setting is kept in bgVol, the level that
 * later fade-ins aim for. Unwired channels stay silent, while a missing SoundData, an empty random
 * set or an unsupported sound throws. The coffin theme works on the mixer's volume parameters
 * instead of the channels, so it leaves the channel volumes unchanged.
 */
#include "services/SoundManager.h"

#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "progress/LevelResult.h"
#include "progress/PlayerDataManager.h"
#include "services/Analytics.h"
#include "services/SoundData.h"

namespace {

using Clip = SoundData::Clip;
using ClipSet = SoundData::ClipSet;

const char* const kBgmParameter = "BGMVol";
const char* const kFxParameter = "FXVol";
// Both coffin fades share it, so switching the theme off can cancel them.
const char* const kCoffinTweenId = "SoundManager.Coffin";

// The upper bound is exclusive: a set of three clips gives index 0, 1 or 2. The result refers into
// the set, so it lasts only as long as the set is unchanged.
const Clip& RandomOf(const ClipSet& set) {
  if (set.empty()) throw std::out_of_range("the clip set is empty");
  return set[engine::Random::Range(0, static_cast<int>(set.size()))];
}

}  // namespace

std::string ToString(TypeSoundIngame type) {
  switch (type) {
    case TypeSoundIngame::NONE:
      return "NONE";
    case TypeSoundIngame::PICK_COIN:
      return "PICK_COIN";
    case TypeSoundIngame::COLLECT_SPEED:
      return "COLLECT_SPEED";
  }
  // A value without a name is written as its number, which keeps error messages usable.
  return std::to_string(static_cast<int>(type));
}

// The enum value is the index into the table, so the names must stay in the enum's order, and a
// new sound needs its name at the matching place. A value outside the table comes back as a
// number.
std::string ToString(SoundManager::GameSound sound) {
  static const char* const kNames[SoundManager::kGameSoundCount] = {
      "BGM",          "Footstep",    "Spin",        "Lobby",        "ClockTick",    "RewardClick",
      "IGM",          "EmptyAttack", "AxeAttack",   "DaggerAttack", "HammerAttack", "SwordAttack",
      "BossAttack",   "AxeGet",      "DaggerGet",   "HammerGet",    "SwordGet",     "Die",
      "BossDie",      "BigBossDie",  "ChangeSize",  "Grab",         "GrabRelease",  "GirlTwerk",
      "GirlWin",      "GirlLose",    "GirlWinLoop", "BrothelLoop",  "OpenChest",    "Coin",
      "ShopPurchase", "TrapBear",    "TrapSaw",     "PowerUp",      "BlueDie",      "BlueAttack",
      "GreenDie",     "GreenAttack", "PurpleDie",   "PurpleAttack", "OrangeDie",    "OrangeAttack"};
  const int index = static_cast<int>(sound);
  if (index < 0 || index >= SoundManager::kGameSoundCount) return std::to_string(index);
  return kNames[index];
}

void SoundManager::Start() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  // Without the data store the stored defaults apply: both on.
  SettingFxSound(data ? data->GetSoundSetting() : true);
  // Also sets bgVol, so it should run before the first PlayBGM for that fade to reach the saved
  // level.
  SettingMusic(data ? data->GetMusicSetting() : true);
  isPlayFootStep = false;
}

// Clip lookups go through here, so a scene without SoundData fails with a clear message instead of
// a null access.
SoundData& SoundManager::Clips() const {
  if (!soundData) throw std::logic_error("SoundManager has no SoundData");
  return *soundData;
}

// Music goes to PlayBGM and replaces the current track; the other sounds except footsteps are
// one-shots on fxSound. The clips are fetched first, so a missing SoundData throws even for
// Footstep, which needs none.
void SoundManager::PlayFxSound(GameSound sound) {
  SoundData& d = Clips();
  using S = GameSound;
  switch (sound) {
    case S::BGM:
      PlayBGM(d.AudiosLobby.at(0));
      return;
    case S::Footstep:
      PlayFootStep();
      return;
    case S::Spin:
      PlayFxSound(d.AudioSpinWheel);
      return;
    case S::Lobby:
      // Draws from the whole set, main-menu track included, unlike IGM below.
      PlayBGM(RandomOf(d.AudiosLobby));
      return;
    case S::ClockTick:
      PlayFxSound(d.AudioClockTick);
      return;
    case S::RewardClick:
      PlayFxSound(d.AudioRewardClick);
      return;
    // With four tracks in the set the draw is 1, 2 or 3.
    case S::IGM:
      // [0] is the main menu's own track.
      PlayBGM(d.AudiosLobby.at(engine::Random::Range(1, static_cast<int>(d.AudiosLobby.size()))));
      return;
    case S::EmptyAttack:
      PlayFxSound(RandomOf(d.stickManHit));
      return;
    case S::AxeAttack:
      PlayFxSound(RandomOf(d.stickmanAxe));
      return;
    case S::DaggerAttack:
      PlayFxSound(RandomOf(d.stickDagger));
      return;
    case S::HammerAttack:
      PlayFxSound(RandomOf(d.stickmanHammer));
      return;
    case S::SwordAttack:
      PlayFxSound(RandomOf(d.stickManSword));
      return;
    case S::BossAttack:
      PlayFxSound(d.BossAttack);
      return;
    case S::AxeGet:
      PlayFxSound(d.GetAxe);
      return;
    case S::DaggerGet:
      PlayFxSound(d.GetDagger);
      return;
    case S::HammerGet:
      PlayFxSound(d.GetHammer);
      return;
    case S::SwordGet:
      PlayFxSound(d.GetSword);
      return;
    case S::Die:
      PlayFxSound(RandomOf(d.stickManDie));
      return;
    case S::BossDie:
      PlayFxSound(d.BossDie);
      return;
    case S::BigBossDie:
      PlayFxSound(d.BigBossDie);
      return;
    case S::ChangeSize:
      PlayFxSound(d.ChangeSize);
      return;
    case S::Grab:
      PlayFxSound(d.Grab);
      return;
    case S::GrabRelease:
      PlayFxSound(d.GrabRelease);
      return;
    case S::GirlTwerk:
      PlayFxSound(RandomOf(d.GirlTwerk));
      return;
    case S::GirlWin:
      PlayGirlWin();
      return;
    case S::GirlLose:
      PlayFxSound(d.GirlLose);
      return;
    case S::GirlWinLoop:
      PlayBGM(d.GirlWinLoop);
      return;
    case S::BrothelLoop:
      PlayBGM(d.BrothelLoop);
      return;
    case S::OpenChest:
      PlayFxSound(d.OpenChest);
      return;
    case S::Coin:
      PlayFxSound(d.Coin);
      return;
    case S::ShopPurchase:
      PlayFxSound(d.ShopPurchase);
      return;
    case S::TrapBear:
      PlayFxSound(d.TrapBear);
      return;
    case S::TrapSaw:
      PlayFxSound(d.TrapSaw);
      return;
    case S::PowerUp:
      PlayFxSound(d.PowerUp);
      return;
    case S::BlueDie:
      PlayFxSound(d.BlueDie);
      return;
    case S::BlueAttack:
      PlayFxSound(d.BlueAttack);
      return;
    case S::GreenDie:
      PlayFxSound(d.GreenDie);
      return;
    case S::GreenAttack:
      PlayFxSound(d.GreenAttack);
      return;
    case S::PurpleDie:
      PlayFxSound(d.PurpleDie);
      return;
    case S::PurpleAttack:
      PlayFxSound(d.PurpleAttack);
      return;
    case S::OrangeDie:
      PlayFxSound(d.OrangeDie);
      return;
    case S::OrangeAttack:
      PlayFxSound(d.OrangeAttack);
      return;
  }
  // Each case returns, so only a value that no case handles gets here.
  throw std::out_of_range(fmt::format("{0} is not a GameSound", static_cast<int>(sound)));
}

// Avoids playing the same clip twice running by stepping to the next one. With three clips and
// lastIndex 1, drawing 1 plays 2; with lastIndex 2, drawing 2 wraps to 0. A single clip wraps to
// itself and repeats.
void SoundManager::PlayGirlWin() {
  const ClipSet& set = Clips().GirlWin;
  if (set.empty()) throw std::out_of_range("the clip set is empty");
  const int count = static_cast<int>(set.size());
  int n = engine::Random::Range(0, count);
  if (n == lastIndex) n = n + 1 >= count ? 0 : n + 1;
  lastIndex = n;
  PlayFxSound(set[n]);
}

void SoundManager::PlayFxSound(LevelResult result) {
  switch (result) {
    case LevelResult::Win:
      PlayFxSound(Clips().AudioWin);
      return;
    case LevelResult::Lose:
      PlayFxSound(Clips().AudioLose);
      return;
    case LevelResult::NotDecided:
      break;
  }
  // An undecided level has no sound, so asking for one is treated as a caller's error.
  throw std::out_of_range(fmt::format("{0} has no sound", ToString(result)));
}

void SoundManager::PlayFxSound(TypeSoundIngame typeSound) { PlaySoundCollectible(typeSound); }

void SoundManager::PlayFxSound(const Clip& clip) { PlayFxSound(clip, fxSound.get()); }

void SoundManager::PlayFxSound(const Clip& clip, engine::AudioSource* channel) {
  // A channel the scene never wired stays silent.
  if (channel) channel->PlayOneShot(clip);
}

void SoundManager::PlayBGM(const Clip& clip) {
  if (!bgMusic) return;
  bgMusic->SetLoop(true);
  bgMusic->SetClip(clip);
  // Silent at first, so the track fades in from nothing. When music is off bgVol is 0 and the
  // track runs unheard, which lets SettingMusic make it audible later without starting it again.
  bgMusic->SetVolume(0.0f);
  // A fade-out still running would stop the new track when it ends.
  engine::Tweens::Kill(bgMusic.get());
  engine::AudioSource* channel = bgMusic.get();
  // The channel is the tween's target, which is how Kill finds this fade when another track or a
  // fade-out takes over.
  engine::Tweens::To(
      channel, [channel] { return channel->volume(); },
      [channel](float v) { channel->SetVolume(v); }, bgVol, kMusicFadeSeconds);
  bgMusic->Play();
}

void SoundManager::FadeOutMusic() {
  if (!bgMusic) return;
  // A fade-in still running would pull the volume back up.
  engine::Tweens::Kill(bgMusic.get());
  engine::AudioSource* channel = bgMusic.get();
  // Stopping waits for the fade to finish, so the music does not cut off abruptly.
  engine::Tweens::To(
      channel, [channel] { return channel->volume(); },
      [channel](float v) { channel->SetVolume(v); }, 0.0f, kMusicFadeSeconds)
      .OnComplete([channel] { channel->Stop(); });
}

// Music sounds share one channel, so naming any of them fades out whichever track is playing:
// stopping Lobby also ends GirlWinLoop.
void SoundManager::StopSound(GameSound sound) {
  using S = GameSound;
  switch (sound) {
    case S::BGM:
    case S::Lobby:
    case S::IGM:
    case S::GirlWinLoop:
    case S::BrothelLoop:
      FadeOutMusic();
      return;
    case S::Footstep:
      StopFootStep();
      return;
    case S::Spin:
    case S::ClockTick:
    case S::RewardClick:
      // Stops the whole channel, so other effects playing on it end as well.
      if (fxSound) fxSound->Stop();
      return;
    default:
      break;
  }
  // Short effects such as Coin have no stop of their own, and asking for one throws.
  throw std::out_of_range(fmt::format("{0} cannot be stopped", ToString(sound)));
}

// The result does not matter, since win and lose sounds play on the same channel.
void SoundManager::StopSound(LevelResult) {
  if (fxSound) fxSound->Stop();
}

void SoundManager::StopSound(TypeSoundIngame) {
  if (fxSound) fxSound->Stop();
}

// Sets both volume and mute on the effect and footstep channels, skipping any that is not wired.
void SoundManager::SettingFxSound(bool isOn) {
  for (engine::AudioSource* channel : {fxSound.get(), fxSoundFootStep.get()}) {
    if (!channel) continue;
    channel->SetVolume(isOn ? 1.0f : 0.0f);
    channel->SetMute(!isOn);
  }
}

void SoundManager::SettingMusic(bool isOn) {
  // Stored even when there is no music channel, because PlayBGM reads it as the target of its
  // fade.
  bgVol = isOn ? 1.0f : 0.0f;
  if (!bgMusic) return;
  bgMusic->SetVolume(bgVol);
  bgMusic->SetMute(!isOn);
}

// The click has its own channel, so stopping fxSound does not cut it off.
void SoundManager::PlaySoundButton() { PlayFxSound(Clips().AudioClickBtn, coffinSource.get()); }
void SoundManager::PlaySoundSpin() { PlayFxSound(Clips().AudioSpinWheel); }
void SoundManager::PlaySoundReward() { PlayFxSound(Clips().PowerUp); }
void SoundManager::PlaySoundRevive() { PlayFxSound(Clips().AudioRevive); }
void SoundManager::PlaySoundStartCrewmate() { PlayFxSound(Clips().AudioStartCrewmate); }
void SoundManager::PlaySoundStartImpostor() { PlayFxSound(Clips().AudioStartImpostor); }
void SoundManager::PlaySoundOverTime() { PlayFxSound(Clips().AudioOverTime); }
void SoundManager::PlaySoundWinCrewmate() { PlayFxSound(Clips().AudioWin); }
void SoundManager::PlaySoundWinImposter() { PlayFxSound(Clips().AudioLose); }

void SoundManager::PlaySoundCollectible(TypeSoundIngame typeSound) {
  const ClipSet& list = Clips().ListAudioCollects;
  // Value 1 uses slot 0 and value 2 uses slot 1, since NONE has no clip. Value 0 gives -1 and
  // throws, as does a value past the end of the list.
  const int index = static_cast<int>(typeSound) - 1;
  if (index < 0 || index >= static_cast<int>(list.size()))
    throw std::out_of_range(
        fmt::format("no collectible sound at index {0} for {1}", index, ToString(typeSound)));
  PlayFxSound(list[index]);
}

void SoundManager::PlayFootStep() {
  // Repeated calls during one walk neither restart the sound nor reach the analytics call;
  // StopFootStep makes the next call count again.
  if (isPlayFootStep) return;
  isPlayFootStep = true;
  if (fxSoundFootStep) fxSoundFootStep->Play();
  Analytics::LogFirstLogJoystick();
}

void SoundManager::StopFootStep() {
  if (fxSoundFootStep) fxSoundFootStep->Stop();
  isPlayFootStep = false;
}

// Fades music and effects down, then starts the theme. The delay is split in three: one third
// waiting, two thirds fading. With a delay of 6, d is 2, so the fades begin at 2 s, last 4 s, and
// the theme starts at 6 s.
void SoundManager::PlayCoffinTheme(bool isPlaying, float delay) {
  engine::Tweens::KillById(kCoffinTweenId);
  // Shared: the fades keep the mixer they started on alive.
  std::shared_ptr<engine::AudioMixer> mixer = audioMixer;
  if (!isPlaying) {
    if (mixer) {
      // Restores both parameters at once, with no fade; 0 dB is unity gain.
      mixer->SetFloat(kBgmParameter, 0.0f);
      mixer->SetFloat(kFxParameter, 0.0f);
    }
    if (coffinSource) coffinSource->Stop();
    return;
  }
  // Without a mixer there is nothing to fade, and the theme is not started either.
  if (!mixer) return;
  const float d = delay / 3.0f;
  auto sink = [this, &mixer, d](const char* parameter) {
    const std::string name = parameter;
    // The tween's callbacks run after this method has returned, so they hold copies of the mixer
    // pointer and the name. Reading the current level first lets the fade start from wherever the
    // parameter stands.
    return engine::Tweens::To(
               this,
               [mixer, name] {
                 float db = 0.0f;
                 mixer->GetFloat(name, db);
                 return db;
               },
               [mixer, name](float db) { mixer->SetFloat(name, db); }, kCoffinDb, 2.0f * d)
        .SetDelay(d)
        .SetEase(engine::Ease::InSine)
        .SetId(kCoffinTweenId);
  };
  sink(kBgmParameter);
  engine::Ref<engine::AudioSource> coffin = coffinSource;
  // Both fades have the same delay and length, so the end of one is enough to start the theme. The
  // source may be gone by then, hence the check.
  sink(kFxParameter).OnComplete([coffin] {
    if (coffin) coffin->Play();
  });
}

bool SoundManager::IsOnVibration() const {
  // Counts as on until something is stored; after that, only the value 1 means on.
  return engine::PlayerPrefs::GetInt("OnVibration", 1) == 1;
}
