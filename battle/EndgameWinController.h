#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SkinChangerStick;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The little scene behind the win screen: the hero dancing with the princess after a
// princess level, between two girls after a slap-girl level, alone after the others. The
// end-game state activates it and calls Init.
class EndgameWinController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PlayerLeft, PlayerMiddle, Princess, ThreeSome1, ThreeSome2;
  engine::Ref<engine::Animator> playerAnimatormiddle, playerAnimatorleft, princessAnimator,
      ThreeSome1Anim, ThreeSome2Anim;
  engine::Ref<SkinChangerStick> skinChangerMiddle, skinChanger;
  int lastIndex = 0;  // the last princess dance drawn

  void Awake() override;
  void Init();
  // Hides every figure.
  void Disable();

  engine::Animator* PlayerAnimator() const { return playerAnimatormiddle.get(); }
  engine::Animator* PrincessAnimator() const { return princessAnimator.get(); }

  // The princess dance after `last`: 3 to 6, never the same twice (a repeat steps on, 6 to 3).
  static int NextPrincessDance(int drawn, int last);
};
