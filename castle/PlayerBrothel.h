#pragma once

#include <string>

#include "castle/BrothelDraggable.h"

class SkinChangerStick;

// The castle hero: the tool for buying rooms. Held over a locked room it pays for it (or
// counts the hold time of a video room); dropped in an open room it stays there and dances.
class PlayerBrothel : public BrothelDraggable {
 public:
  engine::Ref<SkinChangerStick> skinChanger;
  std::string fxLanding;
  engine::Ref<engine::Transform> fxLandingTransform;

  static constexpr int kDanceCount = 8;

  void Awake() override;
  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override { Release(); }
  void OnAnimationEvent(const std::string& function, int intParameter) override;

  // The release handler; a locked video room calls it after half a second of holding.
  void Release();
  void TriggerAnimPartyDance();
  void SpawnFxLanding();

  bool Controllable() const { return controllable; }
  void SetControllable(bool value) { controllable = value; }
  BrothelRoom* PreviousBlock() const;
  int LastDanceIndex() const { return lastDanceIndex; }

 private:
  engine::Ref<engine::GameObject> cancelBlock;
  engine::Ref<BrothelRoom> previousBlock;
  bool controllable = true;
  int lastDanceIndex = -1;
};
