#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/framework/UICanvas.h"

class LvlProgressAnimator;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The lobby's screen: play, the lucky wheel, the skin shop, the settings and the castle (open
// from display level 6), the display level and the level-progress strip.
class UiMainLobby : public UICanvas {
 public:
  // Scene data.
  engine::Ref<LvlProgressAnimator> lvlProgressAnimator;
  engine::Ref<engine::Button> btnPlay, btnLuckySpin, btnSkin, btnSetting, btnGift, btnUpgrade,
      btnWatchWeapon;
  std::vector<engine::Ref<engine::Image>> listImgKeys;
  engine::Ref<engine::Text> txtCurentLevel, txtLockCastle;

  // The castle opens from this display level on.
  static constexpr int kCastleLevel = 6;
  // Keys held that open the chest-key popup when the lobby comes up.
  static constexpr int kChestKeys = 3;

  engine::Button* BtnPlay() const { return btnPlay.get(); }

  void Start() override;
  void Show(bool _isShown, bool isHideMain) override;
  void Init();

  void OnClickBtnPlay();
  void OnClickBtnSpin();
  void OnClickShopSkin();
  void OnClickBtnSetting();
  void OnClickBtnGift();
  void ActiveMainLobby();
  void ShowAniHide();
  void Hack();

 private:
  engine::Routine OfferChests();

  // The chests are offered once each time the player comes back to the lobby, not again when
  // their own popup hands back to it.
  bool chestsOffered = false;
};
