#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Enemy;
class PlayerController;

// The enemy's attack clips hit the hero through these: TriggerAttack gives the hero its damage
// reaction, FinalAttack kills it, thrown backwards.
class AnimEvents_Enemy : public engine::Component {
 public:
  void Start() override;
  void OnAnimationEvent(const std::string& function, int intParameter) override;

  void TriggerAttack();
  void FinalAttack();

  Enemy* enemy() const { return owner.get(); }

 private:
  void PlayHitSound();

  engine::Ref<Enemy> owner;
  engine::Ref<PlayerController> player;
};
