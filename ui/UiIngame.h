#pragma once

#include <string>

#include "battle/BattleTypes.h"
#include "platform/core/Object.h"
#include "ui/framework/UICanvas.h"

class BattleLevel;

class LvlProgressAnimator;
namespace engine {
class Button;
class Text;
}  // namespace engine

// The overlay while a level is played: level number, the goal line, the progress strip, and
// restart, skip, double-power (each paid with a rewarded video from display level 2) and
// home buttons. The first two levels show no buttons.
class UiIngame : public UICanvas {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> levelDescription;
  engine::Ref<LvlProgressAnimator> lvlProgressAnimator;
  engine::Ref<engine::Button> btnRestart, btnSkip, btnHome, btnX2;
  // Opens the in-level settings, which pause the game; shown in every level.
  engine::Ref<engine::Button> btnSetting;
  bool isShowAd = false;

  engine::Button* BtnHome() const { return btnHome.get(); }
  engine::Button* BtnSkip() const { return btnSkip.get(); }
  engine::Button* BtnRestart() const { return btnRestart.get(); }

  // Init, then the buttons' handlers.
  void Start() override;
  // Opening runs Init; closing resets the progress strip.
  void Show(bool _isShown, bool isHideMain) override;
  void Init();
  // Opens when `level`'s play starts and disables the buttons when its end is asked for.
  void Follow(BattleLevel& level);
  // The level is decided, or the hero grows: no button works any more.
  void DisableButtons();
  void DisableButtonsTut();
  void EnableButtonsTut();

  void OnClickBtnRestart();
  void OnClickBtnSkip();
  void OnClickBtnX2();
  void OnClickBtnHome();
  void OnClickBtnSetting();
  // Reward handlers (the value the video paid).
  void OnRewardRestart(int value);
  void OnRewardSkip(int value);
  void OnRewardX2(int value);

  // The goal line of a gameplay type; empty for a value outside the table.
  static std::string Description(GameplayType type);

 private:
  // Grants at once without ads, else asks for the video.
  void Pay(void (UiIngame::*handler)(int), const char* placement);
  bool Granted(int value) const { return value > 0 || isShow; }
};
