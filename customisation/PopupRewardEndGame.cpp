/*
 * Presents one item reward and settles it. Init stores the reward and the dialog type and chooses
 * icon and buttons from them; the button handlers then pay, decline or claim, move the reward
 * track on through RewardFlow and hide the popup. An item the player already owns is shown and
 * paid as coins.
 */
#include "customisation/PopupRewardEndGame.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "customisation/ItemIcon.h"
#include "customisation/RewardFlow.h"
#include "customisation/SkinChangerStick.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"
#include "services/VexonRemoteConfig.h"

namespace {
void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
// Remote switch, on by default, for whether leaving through close or claim moves the track on.
bool GiveUpMovesOn() {
  return VexonRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true);
}
}  // namespace

void PopupRewardEndGame::Awake() {
  if (btnVideo) btnVideo->onClick.AddListener([this] { OnClickVideo(); });
  if (btnClose) btnClose->onClick.AddListener([this] { OnClickClose(); });
  if (btnClaim) btnClaim->onClick.AddListener([this] { OnClickClaim(); });
}

// Sets each button and the coin text afresh, so nothing of an earlier reward stays when the popup
// is used again.
void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward _type) {
  _reward = reward;
  type = _type;
  if (engine::GameObject* group = objParentRewards.get()) group->SetActive(false);
  SetShown(txtCoinReplace.get(), false);
  if (RewardFlow::IsOwned(reward)) {
    ItemIcon::Coin(imgIcon.get());
    if (engine::Text* t = txtCoinReplace.get())
      t->SetText(fmt::format("+{0}", reward.NumberCoinReplace));
    SetShown(txtCoinReplace.get(), true);
  } else {
    ItemIcon::Item(imgIcon.get(), reward.Type, reward.Id);
  }
  const bool endGame = type == TypeDialogReward::END_GAME;
  SetShown(btnClaim.get(), !endGame);
  SetShown(btnVideo.get(), endGame);
  SetShown(btnClose.get(), endGame);
  // Overrules the coin text set above for an owned item: only the END_GAME dialog shows the
  // amount.
  if (!endGame) SetShown(txtCoinReplace.get(), false);
}

void PopupRewardEndGame::ActiveReward() {
  if (engine::GameObject* group = objParentRewards.get()) group->SetActive(true);
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundReward();
}

void PopupRewardEndGame::OnClickVideo() {
  // The ad may end after the popup is destroyed, so the callback reaches it through a Ref that is
  // checked first.
  engine::Ref<PopupRewardEndGame> self = this;
  LunaroAdManager::ShowAdsReward(
      [self](int value) {
        if (PopupRewardEndGame* popup = self.get()) popup->OnReward(value);
      },
      "video_reward_end_game", true);
  PlaySoundButton();
}

void PopupRewardEndGame::OnReward(int value) {
  if (value <= 0 && !isShow) return;
  GameManager* gm = GameManager::Instance();
  PlayerDataManager* store = PlayerDataManager::Instance();
  // Ownership is asked anew at payout, and before SetUnlockSkin, after which the item would count
  // as owned. A new item is unlocked and also put on.
  if (RewardFlow::IsOwned(_reward)) {
    if (gm) gm->Profile().AddGold(_reward.NumberCoinReplace, "video_reward_end_game");
  } else if (store) {
    store->SetUnlockSkin(_reward.Type, _reward.Id);
    store->SetIdEquipSkin(_reward.Type, _reward.Id);
  }
  // Moves the track on whatever GiveUpMovesOn says, because the reward has been settled.
  RewardFlow::NextReward();
  Show(false, true);
}

void PopupRewardEndGame::OnClickClose() {
  // With the switch off the stored index stays, so the same reward is worked toward again;
  // RewardTrack has already set the win count back to 0.
  if (GiveUpMovesOn()) RewardFlow::NextReward();
  Show(false, true);
  PlaySoundButton();
}

// Unlike OnReward it adds no gold and unlocks nothing. It runs Init on the SkinChangerStick
// objects it finds before the popup hides.
void PopupRewardEndGame::OnClickClaim() {
  if (GiveUpMovesOn()) RewardFlow::NextReward();
  for (SkinChangerStick* hero : engine::FindObjectsOfType<SkinChangerStick>()) hero->Init();
  Show(false, true);
  PlaySoundButton();
}
