#pragma once

#include "battle/Trap.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

// The bear trap: its two jaws snap up, then the whole trap shrinks to nothing.
class TrapBear : public Trap {
 public:
  static constexpr float kJawAngle = 90.0f;
  static constexpr float kCloseSeconds = 0.25f;

  engine::Ref<engine::GameObject> left;
  engine::Ref<engine::GameObject> right;
  engine::Ref<engine::TextMesh> powerText;

  void Start() override;
  void DoMath() override;
  void TriggerAnim() override;
  void TriggerAnimDamage() override;
  void TriggerEnemyAnim() override;
  void TriggerPlayerAnim() override;
  void TriggerRagdoll() override;
};
