#pragma once

#include "castle/BrothelDraggable.h"

// A rescued girl: waits on the tower's girl spots until dragged into an open room, where she
// stays (she can be moved to another room) and makes the room's customers pay.
class GirlBrothel : public BrothelDraggable {
 public:
  static constexpr float kScaleFactor = 1.2f;

  void Awake() override;
  void OnEnable() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  void TriggerAnimDance();
  void Flip();
  // Looks right on an even slot, left on an odd one.
  void FaceBySlot(int slot);

  bool IsLookingRight() const { return isLookingRight; }
  void SetIsLookingRight(bool value) { isLookingRight = value; }
  BrothelRoom* PreviousBlock() const;
  void SetPreviousBlock(BrothelRoom* room);

 private:
  bool isLookingRight = true;
  engine::Ref<BrothelRoom> previousBlock;
};
