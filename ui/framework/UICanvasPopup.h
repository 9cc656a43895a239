#pragma once

#include "platform/core/Object.h"
#include "ui/framework/UICanvas.h"

namespace engine {
class Button;
}

// A popup that closes when its dimmed background is tapped.
class UICanvasPopup : public UICanvas {
 public:
  // Covers the popup's background; a child of the popup, so it never outlives it.
  engine::Ref<engine::Button> btnBG;

  void Awake() override;
  void OnClickBG();
  bool OnBackKey() override {
    OnClickBG();
    return true;
  }
};
