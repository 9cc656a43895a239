#pragma once

#include "platform/core/Component.h"

// Freezes the game while the device is offline: a check every `interval` seconds while online
// and every second while offline, on the unscaled clock so it goes on while the game is
// frozen. The object's first child is the visible popup.
class PopupNoInternet : public engine::Component {
 public:
  float interval = 10.0f;
  float timeCheckInternet = 0.0f;
  float timeToCheckInternet = 0.0f;

  static constexpr float kOfflineInterval = 1.0f;

  void Awake() override;
  void Update() override;

  bool IsPopupShown() const;

 private:
  void SetPopupShown(bool shown);
};
