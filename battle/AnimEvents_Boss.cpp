/*
 * Turns the boss's attack clip events into a sound and a reaction on the hero. Start looks the
 * hero up once through the level; if there was none, the events still play the sound.
 * TriggerAttack asks for the damage reaction, FinalAttack for the ragdoll, and other event names
 * are ignored.
 */
#include "battle/AnimEvents_Boss.h"

#include "battle/BattleLevel.h"
#include "battle/BossController.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "services/SoundManager.h"

namespace {
void PlayBossAttack() {
  if (SoundManager* sm = SoundManager::Instance())
    sm->PlayFxSound(SoundManager::GameSound::BossAttack);
}
}  // namespace

void AnimEvents_Boss::Start() {
  if (BattleLevel* lm = BattleLevel::instance()) player = lm->PlayerController();
}

void AnimEvents_Boss::OnAnimationEvent(const std::string& function, int) {
  if (function == "TriggerAttack")
    TriggerAttack();
  else if (function == "FinalAttack")
    FinalAttack();
}

void AnimEvents_Boss::TriggerAttack() {
  PlayBossAttack();
  if (PlayerController* hero = player.get()) hero->TriggerAnimDamage();
}

void AnimEvents_Boss::FinalAttack() {
  PlayBossAttack();
  if (PlayerController* hero = player.get()) hero->TriggerRagdoll(true);
}
