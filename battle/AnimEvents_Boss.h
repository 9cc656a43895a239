#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class PlayerController;

// The boss's attack clip hits the hero through these; SetControllable is accepted and does
// nothing.
class AnimEvents_Boss : public engine::Component {
 public:
  void Start() override;
  void OnAnimationEvent(const std::string& function, int intParameter) override;

  void TriggerAttack();
  void FinalAttack();

 private:
  engine::Ref<PlayerController> player;
};
