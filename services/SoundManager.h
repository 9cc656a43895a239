#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "util/Singleton.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine
enum class LevelResult;
class SoundData;

// What a collectible sounds like in a level; ListAudioCollects holds one clip per value from 1.
enum class TypeSoundIngame { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2 };

std::string ToString(TypeSoundIngame type);

// The game's one sound service: callers name a sound and it picks the clip, the channel and
// the way it plays. Reached through Instance(), which builds the "SoundManager" template
// (kept across scene loads) when none is in the scenes. Sound is optional: where the template
// is not registered (the level checker, tests of single scenes) Instance() is null and callers
// skip the sound.
class SoundManager : public Singleton<SoundManager> {
 public:
  enum class GameSound {
    BGM = 0,
    Footstep = 1,
    Spin = 2,
    Lobby = 3,
    ClockTick = 4,
    RewardClick = 5,
    IGM = 6,
    EmptyAttack = 7,
    AxeAttack = 8,
    DaggerAttack = 9,
    HammerAttack = 10,
    SwordAttack = 11,
    BossAttack = 12,
    AxeGet = 13,
    DaggerGet = 14,
    HammerGet = 15,
    SwordGet = 16,
    Die = 17,
    BossDie = 18,
    BigBossDie = 19,
    ChangeSize = 20,
    Grab = 21,
    GrabRelease = 22,
    GirlTwerk = 23,
    GirlWin = 24,
    GirlLose = 25,
    GirlWinLoop = 26,
    BrothelLoop = 27,
    OpenChest = 28,
    Coin = 29,
    ShopPurchase = 30,
    TrapBear = 31,
    TrapSaw = 32,
    PowerUp = 33,
    BlueDie = 34,
    BlueAttack = 35,
    GreenDie = 36,
    GreenAttack = 37,
    PurpleDie = 38,
    PurpleAttack = 39,
    OrangeDie = 40,
    OrangeAttack = 41,
  };
  static constexpr int kGameSoundCount = 42;

  static SingletonAttribute GetSingletonAttribute() { return {"SoundManager", true}; }

  // Throws std::out_of_range for a value outside the table.
  void PlayFxSound(GameSound sound);
  // Win and Lose; NotDecided throws std::out_of_range.
  void PlayFxSound(LevelResult result);
  void PlayFxSound(TypeSoundIngame typeSound);
  // Any other enumeration throws std::invalid_argument "{0} is not supported".
  template <class E>
  requires std::is_enum_v<E>
  void PlayFxSound(E value) { throw std::invalid_argument(NotSupported(value)); }
  // Playing a named sound on a chosen channel is not offered.
  template <class E>
  requires std::is_enum_v<E>
  void PlayFxSound(E value, engine::AudioSource* channel) {
    throw std::invalid_argument(NotSupported(value));
  }

  // Music fades out over a second, then stops; the effects channel stops at once.
  // Throws std::out_of_range for a sound that cannot be stopped by name.
  void StopSound(GameSound sound);
  void StopSound(LevelResult result);
  void StopSound(TypeSoundIngame typeSound);
  template <class E>
  requires std::is_enum_v<E>
  void StopSound(E value) { throw std::invalid_argument(NotSupported(value)); }

  // Off mutes the effects and footstep channels; one-shots still play on them, silently.
  void SettingFxSound(bool isOn);
  // Off makes every later fade-in aim at silence.
  void SettingMusic(bool isOn);

  // The button click goes to the coffin channel, which the effects setting leaves alone; the
  // other shortcuts are one-shots on the effects channel.
  void PlaySoundButton();
  void PlaySoundSpin();
  void PlaySoundReward();
  void PlaySoundRevive();
  void PlaySoundStartCrewmate();
  void PlaySoundStartImpostor();
  void PlaySoundOverTime();
  void PlaySoundWinCrewmate();
  void PlaySoundWinImposter();
  // NONE addresses index -1: std::out_of_range.
  void PlaySoundCollectible(TypeSoundIngame typeSound);

  // Starts the footstep channel once until StopFootStep; the first start also reports to
  // analytics.
  void PlayFootStep();
  void StopFootStep();

  // On: after delay/3, the "BGMVol" and "FXVol" mixer levels sink to -80 dB over 2*delay/3,
  // then the coffin channel plays. Off: both levels back to 0 dB at once, coffin stopped.
  void PlayCoffinTheme(bool isPlaying, float delay);

  // The settings-store flag "OnVibration" (default 1).
  bool IsOnVibration() const;

  void Start() override;

  engine::Ref<SoundData> soundData;
  // Exposes "BGMVol" (music) and "FXVol" (effects) in decibels.
  std::shared_ptr<engine::AudioMixer> audioMixer;
  engine::Ref<engine::AudioSource> bgMusic;
  engine::Ref<engine::AudioSource> fxSound;
  engine::Ref<engine::AudioSource> fxSoundFootStep;
  engine::Ref<engine::AudioSource> clockTickFast;
  engine::Ref<engine::AudioSource> coffinSource;
  float bgVol = 1.0f;
  bool isPlayFootStep = false;
  int lastIndex = 0;

  static constexpr float kMusicFadeSeconds = 1.0f;
  static constexpr float kCoffinDb = -80.0f;

 private:
  template <class E>
  static std::string NotSupported(E value) {
    if constexpr (requires { ToString(value); })
      return fmt::format("{0} is not supported", ToString(value));
    else
      return fmt::format("{0} is not supported", static_cast<long long>(value));
  }

  // Throws std::logic_error when the clips were never given.
  SoundData& Clips() const;
  void PlayFxSound(const std::shared_ptr<engine::AudioClip>& clip);
  void PlayFxSound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* channel);
  void PlayBGM(const std::shared_ptr<engine::AudioClip>& clip);
  void FadeOutMusic();
  void PlayGirlWin();
};

std::string ToString(SoundManager::GameSound sound);
