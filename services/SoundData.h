#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class AudioClip;
}

// Every clip the sound manager plays. Sets are drawn from at random.
struct SoundClips {
  using Clip = std::shared_ptr<engine::AudioClip>;
  using ClipSet = std::vector<Clip>;

  Clip AudioClickBtn;
  Clip AudioRevive;
  Clip AudioSpinWheel;
  Clip AudioStartCrewmate;
  Clip AudioStartImpostor;
  Clip AudioWin;
  Clip AudioLose;
  Clip AudioClockTick;
  Clip AudioRewardClick;
  // [0] is the main-menu track; the rest play in levels.
  ClipSet AudiosLobby;
  ClipSet stickManHit;
  ClipSet stickmanAxe;
  ClipSet stickDagger;
  ClipSet stickmanHammer;
  ClipSet stickManSword;
  ClipSet stickManDie;
  Clip BossAttack;
  Clip BossDie;
  Clip BigBossDie;
  ClipSet GirlTwerk;
  ClipSet GirlWin;
  Clip GirlLose;
  Clip GirlWinLoop;
  Clip Grab;
  Clip GrabRelease;
  Clip OpenChest;
  Clip Coin;
  Clip ChangeSize;
  Clip ShopPurchase;
  Clip BrothelLoop;
  Clip GetAxe;
  Clip GetDagger;
  Clip GetHammer;
  Clip GetSword;
  Clip TrapBear;
  Clip TrapSaw;
  Clip PowerUp;
  Clip BlueDie;
  Clip BlueAttack;
  Clip GreenDie;
  Clip GreenAttack;
  Clip PurpleDie;
  Clip PurpleAttack;
  Clip OrangeDie;
  Clip OrangeAttack;
  Clip AudioOverTime;
  // One clip per TypeSoundIngame from PICK_COIN on.
  ClipSet ListAudioCollects;
};

// The scene's holder of the clips.
class SoundData : public engine::Component, public SoundClips {};
