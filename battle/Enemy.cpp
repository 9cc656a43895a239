/*
 * Plays an enemy's part in a fight and clears its body away afterwards. TriggerAnim leaves the
 * decision to ResolveFight; the other triggers start the hero's attack or the enemy's attack, hit
 * or death. Death runs as a chain: TriggerRagdoll throws the body and starts WatchRest, which
 * waits until it lies still or has dropped too low, and Dissolve then works on the renderers and
 * deactivates the object. Start must come first, as it stores the level through which the hero is
 * reached.
 */
#include "battle/Enemy.h"

#include "battle/AnimatorOverrider.h"
#include "battle/BattleLevel.h"
#include "battle/BossController.h"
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
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"

using GameSound = SoundManager::GameSound;

namespace {

constexpr glm::vec3 kDeathDirection{1.0f, 1.0f, -0.2f};

GameSound DeathSound(EnemyType type) {
  switch (type) {
    case EnemyType::FourHands:
      return GameSound::BossDie;
    case EnemyType::Rainbow_Blue:
      return GameSound::BlueDie;
    case EnemyType::Rainbow_Green:
      return GameSound::GreenDie;
    case EnemyType::Rainbow_Purple:
      return GameSound::PurpleDie;
    case EnemyType::Rainbow_Orange:
      return GameSound::OrangeDie;
    // The four Enemy_ types and any value outside the enumeration share this sound.
    default:
      return GameSound::Die;
  }
}

}  // namespace

void Enemy::Start() {
  if (animatorOverrider && !animatorOverrideControllers.empty())
    animatorOverrider->SetAnimators(animatorOverrideControllers.front());
  if (powerText) powerText->SetText(std::to_string(power));
  testManager = BattleLevel::instance();
  propBlock = engine::MaterialPropertyBlock();
  // Writes 0 at the start, so that a dissolve value left in a renderer's block does not show.
  SetDissolve(0.0f);
}

void Enemy::DoMath() {
  if (PlayerController* hero = testManager ? testManager->PlayerController() : nullptr)
    hero->DoMath(arithmeticOperator, power);
}

void Enemy::TriggerAnim() {
  if (PlayerController* hero = testManager ? testManager->PlayerController() : nullptr)
    ResolveFight(*this, *hero);
}

void Enemy::TriggerPlayerAnim() {
  if (PlayerController* hero = testManager ? testManager->PlayerController() : nullptr)
    hero->TriggerAnimAttack();
}

void Enemy::TriggerEnemyAnim() { TriggerAnimAttack(); }

void Enemy::TriggerAnimAttack() {
  if (!anim) return;
  anim->SetFloat("attackIndex", static_cast<float>(engine::Random::Range(1, 4)));
  anim->SetTrigger("isAttack");
}

void Enemy::TriggerAnimDamage() {
  if (anim) {
    anim->SetFloat("damageIndex", static_cast<float>(engine::Random::Range(1, 4)));
    anim->SetTrigger("isDamage");
  }
  if (!fxBlood.empty() && fxBloodTransform) {
    engine::Transform* at = fxBloodTransform->transform();
    // Parented to the enemy, so that the blood moves with it; the death effect below is spawned
    // without naming a parent.
    engine::ObjectPool::Instance().Spawn(fxBlood, at->position(), at->rotation(), transform());
  }
}

void Enemy::TriggerRagdoll() {
  // Done at once, so that the floor's list does not have to wait for the body to settle and
  // dissolve, which takes at least 3.5 s.
  if (Floor* f = floor.get()) f->RemoveFromList(this);
  if (powerText) powerText->gameObject()->SetActive(false);
  transform()->SetParent(nullptr);
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayFxSound(DeathSound(enemyType));
  if (GameManager* gm = GameManager::Instance())
    if (VibrationController* v = gm->VibrationController()) v->Vibrate(kDeathBuzz);
  if (ragdollTrigger) ragdollTrigger->AddForce(force, kDeathDirection, 0);
  if (!fxBlood.empty() && fxBloodTransform)
    engine::ObjectPool::Instance().Spawn(fxBlood, fxBloodTransform->transform()->position());
  StartCoroutine(WatchRest());
}

engine::Routine Enemy::WatchRest() {
  while (true) {
    // The wait comes before the first check, so that the thrown body has time to pick up speed;
    // checked at once, it could pass for one at rest.
    co_await engine::WaitForSeconds{kRestCheckSeconds};
    engine::Rigidbody* watched = nullptr;
    if (ragdollTrigger && ragdollTrigger->GetLimbRigidbodies().size() > 1)
      watched = ragdollTrigger->GetLimbRigidbodies()[1].get();
    if (!watched || watched->transform()->position().y < RagdollTrigger::kFallenHeight ||
        glm::length(watched->velocity()) <= RagdollTrigger::kRestSpeed) {
      StartCoroutine(Dissolve(kDissolveSeconds));
      co_return;
    }
  }
}

engine::Routine Enemy::Dissolve(float duration) {
  dissolving = true;
  SetDissolve(0.0f);
  float t = 0.0f;
  // The share stays below 1 inside the loop: after 0.5 s of 2 s it is 0.25. The final 1 is
  // therefore set after the loop, and a duration of 0 goes straight to it.
  while (t < duration) {
    SetDissolve(t / duration);
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  SetDissolve(1.0f);
  // Cleared before the deactivation, since that stops the object's routines.
  dissolving = false;
  gameObject()->SetActive(false);
}

void Enemy::SetDissolve(float value) {
  // Set in each renderer's own block: the same as reading it out, changing it and writing it
  // back, without copying every block each frame of the dissolve.
  static const std::string kDissolve = engine::Renderer::kDissolve;
  for (const engine::Ref<engine::Renderer>& r : ListRenderer)
    if (r) r->propertyBlock().SetFloat(kDissolve, value);
}
