/*
 * Runs a round of chests paid for with the keys in the player's profile. Init starts the round and
 * hands the reward to the chests, SetLayoutKey derives the key icons and buttons from the key
 * balance, and a watched video adds keys and counts toward the done button. Both ways out go
 * through Show, which brings the lobby back.
 */
#include "customisation/PopupChestKey.h"

#include "core/GameManager.h"
#include "customisation/ItemChest.h"
#include "customisation/ItemIcon.h"
#include "customisation/RewardFlow.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "ui/framework/PopupDialogCanvas.h"

namespace {
void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
// Without a GameManager the balance reads as 0, so the layout offers the video.
int Keys() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->Profile().GetKey() : 0;
}
}  // namespace

void PopupChestKey::Awake() {
  if (btnVideo) btnVideo->onClick.AddListener([this] { OnClickVideo(); });
  if (btnClose) btnClose->onClick.AddListener([this] { OnClickClose(); });
  if (btnDone) btnDone->onClick.AddListener([this] { OnClickDone(); });
}

void PopupChestKey::Show(bool _isShown, bool isHideMain) {
  // Read before the base call, which may change isShow. Hiding a screen that is already hidden
  // must not open the lobby again.
  const bool closing = !_isShown && isShow;
  UICanvas::Show(_isShown, isHideMain);
  if (closing) RewardFlow::ActiveMainLobby();
}

void PopupChestKey::Init(const RewardEndGame& _reward) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundReward();
  reward = _reward;
  IsOpenPrize = false;
  SetShown(btnDone.get(), false);
  SetShown(btnVideo.get(), false);
  NumberWatchVideo = 0;
  for (auto& key : listObjKeys) SetShown(key.get(), true);
  if (RewardFlow::IsOwned(reward))
    ItemIcon::Coin(imgIconReward.get());
  else
    ItemIcon::Item(imgIconReward.get(), reward.Type, reward.Id);
  for (auto& chest : listChest)
    if (ItemChest* c = chest.get()) c->Init(this, reward);
  // Comes last because it reads NumberWatchVideo, which has to be 0 by now or the done button of
  // the last round would show.
  SetLayoutKey();
}

// Lights one icon per key up to the icons there are: 5 keys on 3 icons light 3. It shows the video
// button at 0 keys but does not hide it when keys remain.
void PopupChestKey::SetLayoutKey() {
  for (auto& key : listObjKeys) SetShown(key.get(), false);
  const int keys = Keys();
  if (keys <= 0) SetShown(btnVideo.get(), true);
  for (int i = 0; i < keys && i < static_cast<int>(listObjKeys.size()); ++i)
    SetShown(listObjKeys[i].get(), true);
  // Has to follow the key check, since after two videos it overrules the video button that check
  // may have shown.
  if (NumberWatchVideo > 1) {
    SetShown(btnDone.get(), true);
    SetShown(btnVideo.get(), false);
  }
}

void PopupChestKey::OnClickVideo() {
  // The callback may run after the popup is gone, so it holds a Ref and looks it up again instead
  // of keeping a bare this.
  engine::Ref<PopupChestKey> self = this;
  AdManager* ads = AdManager::Instance();
  const RewardAdStatus status = ads ? ads->ShowAdsReward(
                                          [self](int value) {
                                            if (PopupChestKey* popup = self.get())
                                              popup->OnVideoReward(value);
                                          },
                                          "video_reward_chest_key", true)
                                    : RewardAdStatus::NoVideoNoInterstitialReward;
  if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) {
    if (status == RewardAdStatus::NoVideoNoInterstitialReward)
      dialog->Show("No Video!");
    else if (status == RewardAdStatus::NoInternet)
      dialog->Show("No Internet!");
  }
  PlaySoundButton();
}

// From 0 keys the first video gives 3 and hides its button, which SetLayoutKey shows again once
// the balance is back at 0.
void PopupChestKey::OnVideoReward(int) {
  if (GameManager* gm = GameManager::Instance())
    gm->Profile().AddKey(kKeysPerVideo, "video_reward_chest_key");
  for (auto& key : listObjKeys) SetShown(key.get(), true);
  NumberWatchVideo += 1;
  SetShown(btnVideo.get(), false);
  // After the second video the done button takes the video button's place at once.
  if (NumberWatchVideo > 1) SetShown(btnDone.get(), true);
}

void PopupChestKey::OnClickClose() {
  if (GameManager* gm = GameManager::Instance()) {
    const int keys = gm->Profile().GetKey();
    // Adding the negated balance brings it to 0, for example 2 keys and -2. This is done before
    // Show, so the lobby opens with the keys already spent.
    gm->Profile().AddKey(-keys, "video_reward_chest_key");
  }
  Show(false, true);
  PlaySoundButton();
}

void PopupChestKey::OnClickDone() {
  Show(false, true);
  PlaySoundButton();
}
