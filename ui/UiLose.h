#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UICanvas.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The screen after a lost level: for ten seconds a skip of the level (free at display level 1,
// after a video from then on), a retry that shows up after three seconds, and home.
class UiLose : public UICanvas {
 public:
  // Scene data.
  engine::Ref<engine::Text> txtRetry, txtLevel, txtSkipLevel;
  engine::Ref<engine::Button> btnRetry, btnSkipLevel, btnHome;
  engine::Ref<engine::Image> imgSkipLevelBg;

  // Run time.
  engine::Tween tween;
  bool isShowAd = false;

  static constexpr float kRetryDelay = 3.0f;
  static constexpr float kRetryFade = 0.5f;

  void Start() override;
  void Show(bool _isShown, bool isHideMain) override;

  void OnClickBtnSkip();
  void OnClickBtnRetry();
  void OnClickBtnHome();
  void OnClickBtnRevive();
  void OnRewardSkip(int value);
  void OnRewardRevive(int value);

 private:
  bool Granted(int value) const { return value > 0 || isShow; }
  engine::Routine ReviveAfter();

  engine::Tween retryTween;
};
