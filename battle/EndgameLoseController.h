#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SkinChangerStick;
namespace engine {
class GameObject;
}

// The little scene behind the lose screen: the hero beside the girl after a princess level,
// alone after the others. The end-game state activates it and calls Init.
class EndgameLoseController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> stickMan, stickGirl, stickMan1;
  engine::Ref<SkinChangerStick> skinChanger, skinChanger1;

  void Init();
  // Hides every figure.
  void Disable();

  engine::GameObject* StickGirl() const { return stickGirl.get(); }
};
