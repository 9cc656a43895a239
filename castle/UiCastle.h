#pragma once

#include "platform/core/Object.h"
#include "ui/framework/UICanvas.h"

class BrothelManager;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The castle's screen: the title ("城堡 " and the tower's number from 1), the previous and next
// tower buttons (shown once the second tower is unlocked) and the back button to the lobby.
class UiCastle : public UICanvas {
 public:
  engine::Ref<engine::Button> btnBack, btnNext, btnPrev;
  engine::Ref<engine::Text> txtCastle;
  // An effect of the castle scene (the scene sets it), inactive until played.
  engine::Ref<engine::GameObject> fxConfetti;

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void Init();
  void PlayFxConfetti();
  void OnClickBtnNext();
  void OnClickBtnPrev();
  void OnClickBtnBack();
  // Any back (the device's back button too) leaves the castle as the back button does, so no
  // back closes the screen and strands the player in the castle.
  void OnBackPressed() override { OnClickBtnBack(); }

  BrothelManager* Manager() const { return brothelManager.get(); }

 private:
  void SwitchTower(int step);
  engine::Ref<BrothelManager> brothelManager;
  bool listening = false;
};
