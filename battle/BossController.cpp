/*
 * Runs the boss's side of the boss fight, from the meeting to the end of the level. EnterBossFight
 * makes the boss the hero's current interactable and hands both to ResolveFight through
 * TriggerAnim. The other triggers make the hero grow or the boss attack, take a hit or die. Death
 * throws off the ragdoll and starts two timed routines, one that ends the level as won and one
 * that removes the body. Start has to run before the fight, because it stores the level through
 * which the hero is found.
 */
#include "battle/BossController.h"

#include "battle/AnimatorOverrider.h"
#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "battle/RagdollTrigger.h"
#include "battle/ResolveFight.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"

namespace {
// Up and along positive x, tipped slightly towards negative z; its length is about 1.43, not 1.
constexpr glm::vec3 kDeathDirection{1.0f, 1.0f, -0.2f};
}

void BossController::Start() {
  if (animatorOverrider && !animatorOverrideControllers.empty())
    animatorOverrider->SetAnimators(animatorOverrideControllers.front());
  if (powerText) powerText->SetText(std::to_string(power));
  lobbyManager = BattleLevel::instance();
}

void BossController::EnterBossFight() {
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  // Set before TriggerAnim, so that the hero already refers to this boss while the fight is
  // resolved.
  if (PlayerController* hero = lm ? lm->PlayerController() : nullptr)
    hero->SetCurrentInteractable(this);
  TriggerAnim();
}

void BossController::DoMath() {
  if (PlayerController* hero = lobbyManager ? lobbyManager->PlayerController() : nullptr)
    hero->DoMath(arithmeticOperator, power);
}

void BossController::TriggerAnim() {
  if (PlayerController* hero = lobbyManager ? lobbyManager->PlayerController() : nullptr)
    ResolveFight(*this, *hero);
}

void BossController::TriggerPlayerAnim() {
  if (PlayerController* hero = lobbyManager ? lobbyManager->PlayerController() : nullptr)
    hero->TriggerChangeSize(true);
}

void BossController::TriggerEnemyAnim() {
  if (PlayerController* hero = lobbyManager ? lobbyManager->PlayerController() : nullptr)
    hero->TriggerChangeSize(false);
}

void BossController::TriggerAnimAttack() {
  if (!anim) return;
  // The index goes in before the trigger, so that it is in place when the animator acts on the
  // trigger.
  anim->SetFloat("attackIndex", static_cast<float>(engine::Random::Range(1, 4)));
  anim->SetTrigger("isAttack");
}

// Parent for the blood effects, so that they move with the animated model; without an animator the
// boss itself is the parent.
engine::Transform* BossController::Model() const {
  return anim ? anim->transform() : const_cast<BossController*>(this)->transform();
}

void BossController::TriggerAnimDamage() {
  if (anim) {
    anim->SetFloat("damageIndex", static_cast<float>(engine::Random::Range(1, 4)));
    anim->SetTrigger("isDamage");
  }
  if (!fxBlood.empty() && fxBloodTransform)
    engine::ObjectPool::Instance().Spawn(fxBlood, fxBloodTransform->transform()->position(),
                                         glm::quat(1, 0, 0, 0), Model());
}

void BossController::TriggerRagdoll() {
  isDead = true;
  if (GameManager* gm = GameManager::Instance())
    if (VibrationController* v = gm->VibrationController()) v->Vibrate(kDeathBuzz);
  if (!fxBlood.empty() && fxBloodTransform) {
    engine::Transform* at = fxBloodTransform->transform();
    engine::ObjectPool::Instance().Spawn(fxBlood, at->position(), at->rotation(), Model());
  }
  if (ragdollTrigger) ragdollTrigger->AddForce(force, kDeathDirection, 0);
  if (powerText) powerText->gameObject()->SetActive(false);
  transform()->SetParent(nullptr);
  if (SoundManager* sm = SoundManager::Instance())
    sm->PlayFxSound(SoundManager::GameSound::BigBossDie);
  // The win comes 1.5 s after the death and the first rest check at 2 s. Keep kRestCheckSeconds
  // above kWinDelay, or the body could be deactivated first and the win routine stopped with it.
  StartCoroutine(WinAfterDelay());
  StartCoroutine(WatchRest());
}

engine::Routine BossController::WinAfterDelay() {
  co_await engine::WaitForSeconds{kWinDelay};
  if (BattleLevel* lm = lobbyManager.get()) lm->Endgame(LevelResult::Win);
}

engine::Routine BossController::WatchRest() {
  while (true) {
    co_await engine::WaitForSeconds{kRestCheckSeconds};
    engine::Rigidbody* watched = nullptr;
    if (ragdollTrigger && ragdollTrigger->GetLimbRigidbodies().size() > 1)
      watched = ragdollTrigger->GetLimbRigidbodies()[1].get();
    // A missing second limb, a fall below the height limit or a speed down to the rest speed ends
    // the watch; otherwise the next check follows 2 s later.
    if (!watched || watched->transform()->position().y < RagdollTrigger::kFallenHeight ||
        glm::length(watched->velocity()) <= RagdollTrigger::kRestSpeed) {
      // Deactivating stops this routine and the win routine, which has long since run.
      gameObject()->SetActive(false);
      co_return;
    }
  }
}
