/*
 * Opens a chest, pays its coins and ends the level as won. TriggerAnim only starts the hero's
 * clip; TriggerEnemyAnim tilts the lid and raises the coin, and the end of that rise leads to
 * FlyCoin. The coins are paid in two parts, one after the rise and one when the coin reaches the
 * counter on screen. The tween callbacks hold their objects through Refs and test them before use.
 */
#include "battle/Treasure.h"

#include <optional>

#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "core/GameManager.h"
#include "core/Profile.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"
#include "ui/framework/UiController.h"
#include "util/CameraController.h"

namespace {
void Play(SoundManager::GameSound sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(sound);
}

void Vibrate(int ms) {
  if (GameManager* gm = GameManager::Instance())
    if (VibrationController* v = gm->VibrationController()) v->Vibrate(ms);
}
}  // namespace

// Turns the coin counter's screen position into a world point. `out` is written only when the
// result is true, so callers must test that first.
bool Treasure::CoinCounterPoint(glm::vec3& out) {
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm ? gm->UiController() : nullptr;
  const std::optional<glm::vec3> counter = ui ? ui->CounterPosition(TypeItem::Coin) : std::nullopt;
  CameraController* holder = gm ? gm->MainCamera() : nullptr;
  engine::Camera* camera = holder ? holder->Camera() : nullptr;
  if (!counter || !camera) return false;
  out = camera->ScreenToWorldPoint(*counter);
  return true;
}

void Treasure::AddGold(int amount, const std::string& label) {
  if (GameManager* gm = GameManager::Instance()) return gm->Profile().AddGold(amount, label);
  // The profile only wraps the player data store: any one pays the same.
  Profile().AddGold(amount, label);
}

engine::Animator* Treasure::Anim() const {
  engine::Debug::LogError(name() + ": a chest does not support Anim");
  return nullptr;
}

void Treasure::SetAnim(engine::Animator*) {
  engine::Debug::LogError(name() + ": a chest does not support Anim");
}

void Treasure::TriggerRagdoll() {
  engine::Debug::LogError(name() + ": a chest does not support TriggerRagdoll");
}

void Treasure::Start() { lobbyManager = BattleLevel::instance(); }

void Treasure::TriggerAnim() { TriggerPlayerAnim(); }

void Treasure::TriggerPlayerAnim() {
  // Falls back to the current level when Start has not stored one yet.
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  if (::PlayerController* hero = lm ? lm->PlayerController() : nullptr)
    hero->TriggerAnimOpenChest();
}

// Lid and coin move side by side, but only the coin leads on to the payment and the win, so a
// chest without a lid still completes.
void Treasure::TriggerEnemyAnim() {
  engine::Ref<Treasure> self = this;
  if (engine::GameObject* lid = chestLid.get()) {
    engine::Transform* t = lid->transform();
    // The target is the lid's present angle plus kLidAngle about x, so the lid may start at any
    // tilt.
    engine::Tweens::LocalRotate(t, t->localEulerAngles() + glm::vec3(kLidAngle, 0.0f, 0.0f),
                                kLidSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnStart([self] {
          Treasure* chest = self.get();
          if (!chest) return;
          // A missing anchor drops only the effect; vibration and sound still follow.
          if (engine::GameObject* anchor = chest->fxOpenChestTransform.get())
            engine::ObjectPool::Instance().Spawn(
                chest->fxOpenChest, anchor->transform()->position(),
                anchor->transform()->rotation(), chest->transform());
          Vibrate(kVibrateMs);
          Play(SoundManager::GameSound::OpenChest);
        });
  }
  engine::GameObject* shown = coin.get();
  if (!shown) return FlyCoin();  // still pays and wins
  engine::Transform* c = shown->transform();
  engine::Tweens::Scale(c, kCoinScale, kCoinGrowSeconds).SetEase(engine::Ease::OutQuad);
  // Growing and rising overlap, and only the rise carries callbacks, so its length decides when
  // the coin flies off.
  engine::Tweens::MoveY(c, c->position().y + kCoinRise, kCoinRiseSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnStart([self] {
        if (Treasure* chest = self.get()) chest->StartCoroutine(chest->PlayCoinSoundLater());
      })
      .OnComplete([self] {
        if (Treasure* chest = self.get()) chest->FlyCoin();
      });
}

engine::Routine Treasure::PlayCoinSoundLater() {
  co_await engine::WaitForSeconds{kCoinSoundDelay};
  Play(SoundManager::GameSound::Coin);
}

void Treasure::FlyCoin() {
  // The first part is paid whether or not there is a coin to show, and both branches below pay the
  // second, so the total is the same either way.
  AddGold(kCoinsRisen, "treasure_gold");
  engine::GameObject* shown = coin.get();
  glm::vec3 target;
  if (shown && CoinCounterPoint(target)) {
    // The callback holds the coin and not the chest, so the second part is paid on arrival even if
    // the chest has gone.
    engine::Ref<engine::GameObject> flying = shown;
    engine::Tweens::Move(shown->transform(), target, kFlightSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([flying] {
          AddGold(kCoinsArrived, "treasure_gold");
          if (flying) flying->SetActive(false);
        });
  } else {
    // Nowhere to fly to: pay the rest at once.
    AddGold(kCoinsArrived, "treasure_gold");
    if (shown) shown->SetActive(false);
  }
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  // The win is declared as the flight starts, so the second payment normally comes after this
  // call.
  if (lm) lm->Endgame(LevelResult::Win);
}
