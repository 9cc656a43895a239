#pragma once

#include "platform/core/Object.h"
#include "ui/framework/UICanvas.h"

namespace engine {
class Button;
}

// The offer of a video-locked bonus level: watch a video to play it (the weapon offer comes
// next), or skip it and go on to the next level.
class UiBonusLevel : public UICanvas {
 public:
  engine::Ref<engine::Button> btnSkip, btnWatchVideo;
  bool isShowAd = true;

  void Start() override;
  void OnClickBtnSkip();
  void OnClickBtnWatchVideo();
  void OnRewardWatchVideo(int value);
};
