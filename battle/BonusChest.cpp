/*
 * Runs a bonus level's set of chests as one interactable. The hero is first asked for its slash;
 * TriggerEnemyAnim then builds a single tween sequence that opens the chests one after another.
 * Each coin pays twice, once as it starts to rise and once on reaching the counter. Interactable
 * operations that have no use here only log an error.
 */
#include "battle/BonusChest.h"

#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "battle/Treasure.h"
#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"

namespace {
void Play(SoundManager::GameSound sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(sound);
}

void Vibrate(int ms) {
  if (GameManager* gm = GameManager::Instance())
    if (VibrationController* v = gm->VibrationController()) v->Vibrate(ms);
}

void NotSupported(const engine::Component& chest, const char* operation) {
  engine::Debug::LogError(chest.name() + ": a bonus chest does not support " + operation);
}

// The coin flies to the counter and pays when it gets there.
void FlyCoin(engine::GameObject* coin) {
  glm::vec3 target;
  if (!Treasure::CoinCounterPoint(target)) {
    // With no counter point to fly to, the second payment is made at once and the coin hidden, so
    // the player gets the same gold.
    Treasure::AddGold(BonusChest::kCoinsArrived, "bonus_gold");
    coin->SetActive(false);
    return;
  }
  engine::Ref<engine::GameObject> flying = coin;
  engine::Tweens::Move(coin->transform(), target, BonusChest::kFlightSeconds)
      .SetDelay(BonusChest::kFlightDelay)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([flying] {
        // Paid before the coin is tested, so only the hiding depends on the coin still existing.
        Treasure::AddGold(BonusChest::kCoinsArrived, "bonus_gold");
        if (flying) flying->SetActive(false);
      });
}
}  // namespace

engine::Animator* BonusChest::Anim() const {
  NotSupported(*this, "Anim");
  return nullptr;
}

void BonusChest::SetAnim(engine::Animator*) { NotSupported(*this, "Anim"); }
void BonusChest::DoMath() { NotSupported(*this, "DoMath"); }
void BonusChest::TriggerAnimDamage() { NotSupported(*this, "TriggerAnimDamage"); }
void BonusChest::TriggerRagdoll() { NotSupported(*this, "TriggerRagdoll"); }

void BonusChest::Start() { lobbyManager = BattleLevel::instance(); }

void BonusChest::TriggerAnim() { TriggerPlayerAnim(); }

void BonusChest::TriggerPlayerAnim() {
  // The cached level is empty until Start has run, hence the fallback; without a level or a hero
  // the call does nothing.
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  if (::PlayerController* hero = lm ? lm->PlayerController() : nullptr)
    hero->TriggerAnimSlashBonus();
}

void BonusChest::TriggerEnemyAnim() {
  const std::array<engine::GameObject*, kChests> lids{chestLid.get(), chestLid1.get(),
                                                      chestLid2.get()};
  const std::array<engine::GameObject*, kChests> coins{coin.get(), coin1.get(), coin2.get()};
  const std::array<engine::GameObject*, kChests> anchors{
      fxOpenChestTransform.get(), fxOpenChestTransform1.get(), fxOpenChestTransform2.get()};
  engine::Ref<BonusChest> self = this;
  engine::Sequence opening = engine::Tweens::NewSequence().SetTarget(this);
  for (int i = 0; i < kChests; ++i) {
    // Each chest's three tweens play together; the first of them starts the step.
    bool stepStarted = false;
    // Append opens a new step after the previous chest, Join runs beside it. With a lid and a
    // coin, the lid is appended and the coin's scale and rise joined; without a lid, the scale is
    // appended and only the rise joined.
    auto add = [&](engine::Tween tween) {
      stepStarted ? opening.Join(tween) : opening.Append(tween);
      stepStarted = true;
    };
    if (engine::GameObject* lid = lids[i]) {
      engine::Transform* t = lid->transform();
      engine::Ref<engine::GameObject> anchor = anchors[i];
      // The end angle is worked out while the sequence is being built, so it counts from the lid's
      // rotation now, not when its step begins.
      add(engine::Tweens::LocalRotate(t, t->localEulerAngles() + glm::vec3(kLidAngle, 0, 0),
                                      kStepSeconds)
              .SetEase(engine::Ease::OutBack)
              .OnStart([self, anchor] {
                // This runs later, when the step starts, and needs the chest for the effect
                // template and parent. A missing anchor drops only the effect; buzz and sound
                // still play.
                BonusChest* chest = self.get();
                if (!chest) return;
                Vibrate(kVibrateMs);
                Play(SoundManager::GameSound::OpenChest);
                if (!anchor) return;
                // The effect keeps the template's own rotation.
                if (engine::GameObject* fx = engine::ObjectPool::Instance().Spawn(
                        chest->fxOpenChest, chest->transform()))
                  fx->transform()->SetPosition(anchor->transform()->position());
              }));
    }
    engine::GameObject* c = coins[i];
    if (!c) continue;
    engine::Ref<engine::GameObject> coinRef = c;
    add(engine::Tweens::Scale(c->transform(), kCoinScale, kStepSeconds)
            .SetEase(engine::Ease::OutQuad));
    add(engine::Tweens::MoveY(c->transform(), c->transform()->position().y + kCoinRise,
                              kStepSeconds)
            .SetEase(engine::Ease::OutQuad)
            .OnStart([] {
              Treasure::AddGold(kCoinsRising, "bonus_treasure_gold");
              Play(SoundManager::GameSound::Coin);
            })
            .OnComplete([coinRef] {
              // The flight is a tween of its own outside the sequence, so the next chest opens
              // without waiting for this coin to arrive.
              if (coinRef) FlyCoin(coinRef.get());
            }));
  }
  // Called as soon as the sequence is built, before the lids and coins have finished moving.
  if (Floor* f = floor.get()) f->RemoveFromList(this);
}
