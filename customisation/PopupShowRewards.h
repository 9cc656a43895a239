#pragma once

#include "platform/core/Object.h"
#include "ui/framework/UICanvas.h"

class RewardTrack;
namespace engine {
class Button;
}

// The reward track on a screen of its own: showing it runs one track step, with the rating
// offer marked due past the remote threshold.
class PopupShowRewards : public UICanvas {
 public:
  engine::Ref<RewardTrack> track;
  engine::Ref<engine::Button> btnClose;

  // Buttons are bound when the screen first opens, so a press in its first frame counts.
  void Awake() override;
  void Show(bool _isShown, bool isHideMain) override;
  void OnBackPressed() override;
};
