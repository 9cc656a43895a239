#pragma once

#include <cstdint>

#include "content/sound/Synth.h"

// One function per sound of the game. `variant` picks one of a set's members: same family,
// different pitch and grain, so repeats do not sound mechanical.
namespace synth::recipes {

// Interface and rewards.
Track ButtonClick();
Track RewardClick();
Track ClockTick();
Track ClockTickFast();  // looping tick-tock of the clock channel
Track SpinWheel();      // ticks slowing with the wheel's three-second turn
Track Coin();
Track CollectCoin();
Track CollectSpeed();
Track PowerUp();
Track ShopPurchase();
Track OpenChest();
Track ChangeSize();
Track Grab();
Track GrabRelease();
Track Revive();
Track StartCrewmate();
Track StartImpostor();
Track OverTime();
Track WinJingle();
Track LosePhrase();

// Fights.
Track Punch(int variant);
Track AxeSwing(int variant);
Track DaggerStab(int variant);
Track HammerSmash(int variant);
Track SwordSlash(int variant);
Track StickDie(int variant);
Track BossAttack();
Track BossDie();
Track BigBossDie();
enum class WeaponKind { Axe, Dagger, Hammer, Sword };
Track WeaponGet(WeaponKind kind);
Track TrapBear();
Track TrapSaw();
// Coloured enemies: 0 blue, 1 green, 2 purple, 3 orange.
Track ColourAttack(int colour);
Track ColourDie(int colour);
Track FootstepLoop();

// The girls.
Track GirlTwerk(int variant);
Track GirlWin(int variant);
Track GirlLose();

// Music, every track a seamless loop.
Track LobbyMusic();
Track LevelMusicA();
Track LevelMusicB();
Track CastleMusic();
Track GirlWinMusic();
Track CoffinTheme();

}  // namespace synth::recipes
