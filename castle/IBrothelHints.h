#pragma once

// The castle's two pointing-hand hints (drag a girl into a room, drag the hero). The tutorial
// screen sits above the castle, so the scene hands the castle an implementation of this.
class IBrothelHints {
 public:
  virtual ~IBrothelHints() = default;
  virtual void TurnOnTutBrothel() = 0;
  virtual void TurnOffTutBrothel() = 0;
  virtual void TurnOnTutBrothelPlayer() = 0;
  virtual void TurnOffTutBrothelPlayer() = 0;
};
