/*
 * Runs the princess at the end of a level. Being reached plays both win clips and the sound at
 * once, then a routine reports the win after kWinDelay. Separately, Update polls the hero's power
 * for the lose clip.
 */
#include "battle/Princess.h"

#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "services/SoundManager.h"

void Princess::Start() {
  lobbyManager = BattleLevel::instance();
  isEndgame = false;
}

void Princess::Update() {
  BattleLevel* lm = lobbyManager.get();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  // The flag latches: power 1 returns here, power 0 passes and sets isEndgame, and from then on
  // the trigger is set each frame even if the power rises again. Without a hero, only the flag
  // gets past.
  if (!isEndgame && !(hero && hero->CurrentPower() < 1)) return;
  if (engine::Animator* a = anim.get()) a->SetTrigger("isLose");
  isEndgame = true;
}

void Princess::TriggerAnim() {
  TriggerPlayerAnim();
  TriggerEnemyAnim();
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(SoundManager::GameSound::GirlWin);
  StartCoroutine(WinAfterDelay());
}

void Princess::TriggerPlayerAnim() {
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  if (::PlayerController* hero = lm ? lm->PlayerController() : nullptr) hero->TriggerAnimWin();
}

void Princess::TriggerEnemyAnim() {
  engine::Animator* a = anim.get();
  if (!a) return;
  a->SetFloat("winIndex", static_cast<float>(engine::Random::Range(1, 7)));
  a->SetTrigger("isWin");
}

engine::Routine Princess::WinAfterDelay() {
  co_await engine::WaitForSeconds{kWinDelay};
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  if (lm) lm->Endgame(LevelResult::Win);
}
