/*
 * Shows the reward track and advances it by one step when the screen opens.
 */
#include "customisation/PopupShowRewards.h"

#include "customisation/RewardTrack.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"

void PopupShowRewards::Awake() {
  if (btnClose) btnClose->onClick.AddListener([this] { OnBackPressed(); });
}

void PopupShowRewards::Show(bool _isShown, bool isHideMain) {
  // Read before the base call, which may change isShow; showing an open screen again must not
  // count another win.
  const bool opening = _isShown && !isShow;
  UICanvas::Show(_isShown, isHideMain);
  if (opening)
    if (RewardTrack* t = track.get()) t->Step(true);
}

void PopupShowRewards::OnBackPressed() {
  UICanvas::OnBackPressed();
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}
