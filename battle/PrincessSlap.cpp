/*
 * Plays the slap girls' bonus: the hero's slash clip, then hearts that pop up one after another
 * and pay gold. TriggerAnim starts only the hero's side; TriggerEnemyAnim is a separate call that
 * builds the heart sequence. Each finished heart goes to FlyHeart, which moves it to the coin
 * counter and adds its gold on arrival.
 */
#include "battle/PrincessSlap.h"

#include <array>

#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "battle/Treasure.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"

namespace {
void NotSupported(const engine::Component& girls, const char* operation) {
  engine::Debug::LogError(girls.name() + ": the slap girls do not support " + operation);
}

void FlyHeart(engine::GameObject* heart) {
  glm::vec3 target;
  // With no counter point to fly to, the gold is paid at once and the heart hidden, so the reward
  // does not depend on the flight.
  if (!Treasure::CoinCounterPoint(target)) {
    Treasure::AddGold(PrincessSlap::kCoinsPerHeart, "threesome_gold");
    heart->SetActive(false);
    return;
  }
  engine::Ref<engine::GameObject> flying = heart;
  engine::Tweens::Move(heart->transform(), target, PrincessSlap::kFlightSeconds)
      .SetDelay(PrincessSlap::kFlightDelay)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([flying] {
        // Gold comes before the handle test, so a heart destroyed by the time this runs still
        // pays.
        Treasure::AddGold(PrincessSlap::kCoinsPerHeart, "threesome_gold");
        if (flying) flying->SetActive(false);
      });
}
}  // namespace

void PrincessSlap::Start() { lobbyManager = BattleLevel::instance(); }
void PrincessSlap::DoMath() { NotSupported(*this, "DoMath"); }
void PrincessSlap::TriggerAnimDamage() { NotSupported(*this, "TriggerAnimDamage"); }

void PrincessSlap::TriggerAnim() { TriggerPlayerAnim(); }

void PrincessSlap::TriggerPlayerAnim() {
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  if (::PlayerController* hero = lm ? lm->PlayerController() : nullptr)
    hero->TriggerAnimSlashBonus();
}

void PrincessSlap::TriggerEnemyAnim() {
  const std::array<engine::GameObject*, kGirls> hearts{heart.get(), heart1.get(), heart2.get()};
  const std::array<engine::Ref<engine::Animator>, kGirls> girls{anim, anim1, anim2};
  engine::Sequence reactions = engine::Tweens::NewSequence().SetTarget(this);
  for (int i = 0; i < kGirls; ++i) {
    engine::GameObject* h = hearts[i];
    // A girl without a heart is skipped whole: no clip, no gold, no gap in the sequence. With
    // heart1 empty, the other two run back to back and pay 2 * kCoinsPerHeart.
    if (!h) continue;
    // The callbacks run in later frames, so they capture handles and test them again instead of
    // keeping raw pointers.
    engine::Ref<engine::Animator> girl = girls[i];
    engine::Ref<engine::GameObject> heartRef = h;
    reactions.Append(engine::Tweens::Scale(h->transform(), 1.0f, kHeartSeconds)
                         .SetEase(engine::Ease::OutBack)
                         .OnStart([girl] {
                           if (GameManager* gm = GameManager::Instance())
                             if (VibrationController* v = gm->VibrationController())
                               v->Vibrate(kVibrateMs);
                           if (SoundManager* s = SoundManager::Instance())
                             s->PlayFxSound(SoundManager::GameSound::GirlTwerk);
                           if (engine::Animator* a = girl.get()) {
                             a->SetFloat("danceIndex", kHitDance);
                             a->SetTrigger("isHit");
                           }
                         })
                         .OnComplete([heartRef] {
                           if (heartRef) FlyHeart(heartRef.get());
                         }));
  }
  // Runs as soon as the sequence is built, so the floor drops this entry while the hearts are
  // still to play.
  if (Floor* f = floor.get()) f->RemoveFromList(this);
}
