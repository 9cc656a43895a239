/*
 * Turns an enemy's attack clip events into a hit sound and a reaction on the hero. Start finds the
 * owning Enemy among the parents and the hero through the level, and both are kept for later
 * events. Each handled event plays the sound first and then acts on the hero, so the sound does
 * not depend on a hero being there.
 */
#include "battle/AnimEvents_Enemy.h"

#include "battle/BattleLevel.h"
#include "battle/BossController.h"
#include "battle/Enemy.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "services/SoundManager.h"

using GameSound = SoundManager::GameSound;

namespace {

// A missing owner and any type not listed both fall back to the boss sound, so a new enemy type is
// audible before it gets a case of its own.
GameSound HitSound(const Enemy* enemy) {
  if (!enemy) return GameSound::BossAttack;
  switch (enemy->EnemyType()) {
    case EnemyType::Enemy_Empty:
      return GameSound::EmptyAttack;
    case EnemyType::Enemy_Sword:
      return GameSound::SwordAttack;
    case EnemyType::Enemy_Hammer:
      return GameSound::HammerAttack;
    case EnemyType::Enemy_Knife:
      return GameSound::DaggerAttack;
    case EnemyType::Rainbow_Blue:
      return GameSound::BlueAttack;
    case EnemyType::Rainbow_Green:
      return GameSound::GreenAttack;
    case EnemyType::Rainbow_Purple:
      return GameSound::PurpleAttack;
    case EnemyType::Rainbow_Orange:
      return GameSound::OrangeAttack;
    default:
      return GameSound::BossAttack;
  }
}

}  // namespace

void AnimEvents_Enemy::Start() {
  owner = GetComponentInParent<Enemy>();
  if (BattleLevel* lm = BattleLevel::instance()) player = lm->PlayerController();
}

void AnimEvents_Enemy::OnAnimationEvent(const std::string& function, int) {
  // SetControllable, the effect events and PlayFxHammer are accepted and do nothing here.
  if (function == "TriggerAttack")
    TriggerAttack();
  else if (function == "FinalAttack")
    FinalAttack();
}

void AnimEvents_Enemy::PlayHitSound() {
  // The type is read at each hit, not stored at Start.
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayFxSound(HitSound(owner.get()));
}

void AnimEvents_Enemy::TriggerAttack() {
  PlayHitSound();
  if (PlayerController* hero = player.get()) hero->TriggerAnimDamage();
}

void AnimEvents_Enemy::FinalAttack() {
  PlayHitSound();
  if (PlayerController* hero = player.get()) hero->TriggerRagdoll(true);
}
