/*
 * Keeps a blade turning while the trap waits, then stops it and closes the trap. Start creates the
 * endless spin; TriggerEnemyAnim ends it, tips the blade, shrinks the trap and calls FinishClosing
 * when the sequence is over.
 */
#include "battle/TrapSaw.h"

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"

void TrapSaw::Start() {
  // Set before Trap::Start, which writes the label through PowerText.
  PowerText = powerText;
  Trap::Start();
  if (engine::GameObject* blade = saw.get())
    spin = engine::Tweens::LocalRotate(blade->transform(), {kSpinStep, 0.0f, 0.0f}, kSpinSeconds,
                                       engine::RotateMode::FastBeyond360)
               .SetRelative()
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Incremental);
}

void TrapSaw::DoMath() { Trap::DoMath(); }
void TrapSaw::TriggerAnim() { Trap::TriggerAnim(); }
void TrapSaw::TriggerAnimDamage() { Trap::TriggerAnimDamage(); }
void TrapSaw::TriggerPlayerAnim() { Trap::TriggerPlayerAnim(); }
void TrapSaw::TriggerRagdoll() { Trap::TriggerRagdoll(); }

void TrapSaw::TriggerEnemyAnim() {
  Trap::TriggerEnemyAnim();
  if (engine::TextMesh* label = powerText.get()) label->SetText("");
  // Rewinding comes before killing, as a killed tween can no longer be rewound. The spin must end
  // here, or it would turn the blade against the closing rotation.
  spin.Rewind();
  spin.Kill();
  engine::Sequence closing = engine::Tweens::NewSequence().SetTarget(this);
  if (engine::GameObject* blade = saw.get()) {
    glm::vec3 angles = blade->transform()->localEulerAngles();
    // Measured from the angle left by the rewind: a blade at 0 tips to -90. The shrinking is
    // appended, so it waits for the tip to finish.
    angles.x -= 90.0f;
    closing.Append(engine::Tweens::LocalRotate(blade->transform(), angles, kCloseSeconds)
                       .SetEase(engine::Ease::InQuad));
  }
  closing.Append(
      engine::Tweens::Scale(transform(), 0.0f, kCloseSeconds).SetEase(engine::Ease::OutQuad));
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::GameSound::TrapSaw);
  engine::Ref<TrapSaw> self = this;
  closing.OnComplete([self] {
    if (TrapSaw* trap = self.get()) trap->FinishClosing();
  });
}
