#pragma once

#include <string>

#include <glm/glm.hpp>

#include "battle/BattleTypes.h"
#include "battle/InteractableProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

class DataTextureSkin;
class Floor;
class BattleLevel;
namespace engine {
class TextMesh;
}

// A pick-up on a floor (a weapon or a shield): met by the hero, it applies its operator to the
// hero's power at once, the hero plays its pick-up clip and the buff shrinks away. Buffs never
// fail; the end of the hero's clip hands control back.
class Buff : public engine::Component, public InteractableProperties<Buff> {
 public:
  static constexpr int kVibrateMs = 50;
  // The idle pulse: down to this share of the scale and back, for ever.
  static constexpr float kPulseScale = 0.9f;
  static constexpr float kPulseSeconds = 1.0f;

  // Buffs have no animator: both log an error and change nothing.
  engine::Animator* Anim() const override;
  void SetAnim(engine::Animator* anim) override;

  // Label and level manager.
  void Start() override;
  void DoMath() override;
  // The arithmetic, the hero's pick-up clip, then the vanishing.
  void TriggerAnim() override;
  void TriggerPlayerAnim() override;
  void TriggerEnemyAnim() override {}
  void TriggerAnimDamage() override {}
  void TriggerRagdoll() override {}

  // "+5", "-3", "x2", ":2"; an operator outside the four leaves `current` as it is.
  static std::string LabelText(::MathOperator op, int power, const std::string& current);

 protected:
  // The colour of the skin the player wears, from `looks` (else the store's, else the standard
  // looks); white when the looks have none for it.
  static glm::vec4 WornSkinColor(const ::DataTextureSkin* looks);
  // Grows `model` from nothing back to its scale in `seconds`, then pulses it for ever.
  void Appear(engine::Transform* model, float seconds);

  engine::Ref<engine::TextMesh> PowerText;
  engine::Ref<BattleLevel> lobbyManager;
  // Read and written by the shared property accessors.
  friend class InteractableProperties<Buff>;
  int power = 0;
  ::MathOperator arithmeticOperator = ::MathOperator::ADD;
  ::InteractableType interactableType = ::InteractableType::BUFF;
  engine::Ref<Floor> floor;
  engine::Tween tweenCoin;
  int tmpCoin = 0;
  engine::Tween startTween;
};
