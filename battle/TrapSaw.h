#pragma once

#include "battle/Trap.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

// The circular saw: its blade spins while it waits; met, it stops, tips over and the trap
// shrinks to nothing.
class TrapSaw : public Trap {
 public:
  static constexpr float kSpinStep = -90.0f;  // degrees about the blade's local x
  static constexpr float kSpinSeconds = 0.5f;
  static constexpr float kCloseSeconds = 0.25f;

  engine::Ref<engine::TextMesh> powerText;
  engine::Ref<engine::GameObject> saw;

  void Start() override;
  void DoMath() override;
  void TriggerAnim() override;
  void TriggerAnimDamage() override;
  void TriggerEnemyAnim() override;
  void TriggerPlayerAnim() override;
  void TriggerRagdoll() override;

 private:
  engine::Tween spin;
};
