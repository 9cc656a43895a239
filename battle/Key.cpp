#include "battle/Key.h"

#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

void Key::SetLockFloor(Floor* value) { lockFloor = value; }

void Key::Start() {
  lobbyManager = BattleLevel::instance();
  if (engine::GameObject* model = key.get())
    engine::Tweens::LocalRotate(model->transform(), {0.0f, kSpinStep, 0.0f}, kSpinSeconds,
                                engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void Key::Init() {
  // Reset first, so a repeated Init that finds no locked floor does not keep the earlier one.
  lockFloor.reset();
  Floor* own = floor.get();
  Tower* tower = own ? own->ParentTower() : nullptr;
  if (!tower) return;
  for (auto& ref : tower->listFloors)
    if (Floor* f = ref.get(); f && f->IsLock()) {
      lockFloor = f;
      return;
    }
}

void Key::TriggerAnim() {
  TriggerPlayerAnim();
  TriggerEnemyAnim();
}

void Key::TriggerPlayerAnim() {
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  if (::PlayerController* hero = lm ? lm->PlayerController() : nullptr) hero->TriggerAnimGetItem();
}

void Key::TriggerEnemyAnim() {
  // Each key found in a level is also a chest key (a gain of one drops the top bar's key row
  // into view); three or more open the chest-key popup in the lobby.
  if (GameManager* gm = GameManager::Instance()) gm->Profile().AddKey(1, "key_in_level");
  if (Floor* locked = lockFloor.get())
    locked->Unlock();
  else  // level data pairs every key with a locked floor; without one the key only vanishes
    engine::Debug::LogWarning(name() + ": no locked floor in this key's tower");
  engine::Ref<Key> self = this;
  engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds)
      .SetEase(engine::Ease::InOutBack)
      .OnComplete([self] {
        Key* k = self.get();
        if (!k) return;
        if (Floor* f = k->floor.get()) f->RemoveFromList(k);
        BattleLevel* lm = k->lobbyManager ? k->lobbyManager.get() : BattleLevel::instance();
        if (::PlayerController* hero = lm ? lm->PlayerController() : nullptr)
          hero->SetControllable(true);
        k->gameObject()->SetActive(false);
      });
}
