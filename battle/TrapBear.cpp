/*
 * Gives the trap its jaws and sound. Once met, TriggerEnemyAnim runs a sequence in which both jaws
 * close together and the trap then shrinks, and its end calls FinishClosing. Most other overrides
 * simply pass to Trap.
 */
#include "battle/TrapBear.h"

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"

namespace {
engine::Tween CloseJaw(engine::GameObject* jaw) {
  engine::Transform* t = jaw->transform();
  glm::vec3 angles = t->localEulerAngles();
  // Replaces x only, so each jaw keeps its own y and z angles.
  angles.x = TrapBear::kJawAngle;
  return engine::Tweens::LocalRotate(t, angles, TrapBear::kCloseSeconds)
      .SetEase(engine::Ease::OutQuad);
}
}  // namespace

void TrapBear::Start() {
  // Trap::Start writes through PowerText, so the copy has to come first.
  PowerText = powerText;
  Trap::Start();
}

void TrapBear::DoMath() { Trap::DoMath(); }
void TrapBear::TriggerAnim() { Trap::TriggerAnim(); }
void TrapBear::TriggerAnimDamage() { Trap::TriggerAnimDamage(); }
void TrapBear::TriggerPlayerAnim() { Trap::TriggerPlayerAnim(); }
void TrapBear::TriggerRagdoll() { Trap::TriggerRagdoll(); }

void TrapBear::TriggerEnemyAnim() {
  Trap::TriggerEnemyAnim();
  engine::Sequence closing = engine::Tweens::NewSequence().SetTarget(this);
  bool first = true;
  for (engine::GameObject* jaw : {left.get(), right.get()}) {
    if (!jaw) continue;
    // The first jaw present is appended and the next joined, so they turn at the same time; if
    // left is missing, right takes the first step. With a jaw the sequence lasts 0.25 + 0.25 = 0.5
    // seconds, without one 0.25.
    first ? closing.Append(CloseJaw(jaw)) : closing.Join(CloseJaw(jaw));
    first = false;
  }
  closing.Append(
      engine::Tweens::Scale(transform(), 0.0f, kCloseSeconds).SetEase(engine::Ease::OutQuad));
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::GameSound::TrapBear);
  engine::Ref<TrapBear> self = this;
  closing.OnComplete([self] {
    if (TrapBear* trap = self.get()) trap->FinishClosing();
  });
}
