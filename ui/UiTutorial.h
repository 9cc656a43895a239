#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "ui/framework/UICanvas.h"

namespace engine {
class GameObject;
}

// The pointing-hand hints: tut1 and tut2 in the first two levels, tut3 (drag a girl) and tut4
// (drag the player's character) in the castle. Each hint loops its hand-and-arrow sequence
// while shown and starts it over from the beginning whenever it is shown again.
class UiTutorial : public UICanvas {
 public:
  engine::Ref<engine::GameObject> tut1, tut2, tut3, tut4;
  // Each with an image.
  engine::Ref<engine::GameObject> firstHand, firstArrow, secondHand, secondArrow;
  engine::Ref<engine::GameObject> brothelHand, brothelArrow, brothelHand_player,
      brothelArrow_player;

  // Where the hands move to (local).
  static constexpr float kFirstHandX = 313.0f;
  static constexpr float kSecondHandY = -369.0f;
  static constexpr float kBrothelHandX = -32.0f;
  static constexpr glm::vec3 kBrothelPlayerHand{213.0f, -463.0f, 0.0f};

  // Builds the four sequences, then hides every hint.
  void Start() override;

  void TurnOnTut1();
  void TurnOffTut1();
  void TurnOnTut2();
  void TurnOffTut2();
  void TurnOnTutBrothel();
  void TurnOffTutBrothel();
  void TurnOnTutBrothelPlayer();
  void TurnOffTutBrothelPlayer();

  engine::GameObject* Tut1() const { return tut1.get(); }
  engine::GameObject* Tut2() const { return tut2.get(); }
  engine::GameObject* Tut3() const { return tut3.get(); }
  engine::GameObject* Tut4() const { return tut4.get(); }
  engine::GameObject* FirstHand() const { return firstHand.get(); }
  engine::GameObject* FirstArrow() const { return firstArrow.get(); }
  engine::GameObject* SecondHand() const { return secondHand.get(); }
  engine::GameObject* SecondArrow() const { return secondArrow.get(); }
  engine::GameObject* BrothelHand() const { return brothelHand.get(); }
  engine::GameObject* BrothelArrow() const { return brothelArrow.get(); }

  engine::Sequence sequenceTut1, sequenceTut2, sequenceBrothel, sequenceBrothel2;

 private:
  static void TurnOn(const engine::Ref<engine::GameObject>& group, engine::Sequence& sequence);
  static void TurnOff(const engine::Ref<engine::GameObject>& group, engine::Sequence& sequence);
};
