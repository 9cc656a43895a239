/*
 * Takes one chest of the key popup from closed to opened. Init closes it and stores the reward on
 * offer; a click then checks for a key, reveals random coins or that reward, credits it, and last
 * spends the key and calls the popup's SetLayoutKey. The popup's IsOpenPrize flag is the shared
 * state that decides whether the prize is still to be found.
 */
#include "customisation/ItemChest.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "customisation/ItemIcon.h"
#include "customisation/PopupChestKey.h"
#include "customisation/RewardFlow.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "services/SoundManager.h"
#include "ui/framework/PopupDialogCanvas.h"
#include "util/Helper.h"

namespace {
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

void ItemChest::Awake() {
  if (btnChest) btnChest->onClick.AddListener([this] { OnClickChest(); });
}

void ItemChest::Init(PopupChestKey* popup, const RewardEndGame& reward) {
  popupChestKey = popup;
  _reward = reward;
  SetShown(btnChest.get(), true);
  if (engine::GameObject* group = objRewardCoin.get()) group->SetActive(false);
  SetShown(txtAmountCoin.get(), false);
  SetShown(imgIconReward.get(), false);
  // This clears the popup's flag, not the chest's own, so running Init on one chest puts the prize
  // back on offer for the popup.
  if (popup) popup->IsOpenPrize = false;
  opened = false;
  prize = false;
  coins.reset();
}

void ItemChest::OnClickChest() {
  GameManager* gm = GameManager::Instance();
  PopupChestKey* popup = popupChestKey.get();
  if (!gm || !popup) return;
  // The key is checked before anything changes, so a refused click leaves the chest closed and
  // ready to be tried again.
  if (gm->Profile().GetKey() <= 0) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show("Not Enough Key");
    return;
  }
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundReward();
  // With its button hidden the chest takes no second click; `opened` is not tested here.
  SetShown(btnChest.get(), false);
  opened = true;
  engine::Text* amount = txtAmountCoin.get();
  // With NumberWatchVideo at 1 and IsOpenPrize false the click falls through to the prize; the
  // next chest finds the flag set and gives coins.
  if (popup->NumberWatchVideo <= 0 || popup->IsOpenPrize) {
    const int gold = Helper::GetRandomGoldReward();
    coins = gold;
    if (engine::GameObject* group = objRewardCoin.get()) group->SetActive(true);
    if (amount) {
      amount->SetText(fmt::format("+{0}", gold));
      amount->gameObject()->SetActive(true);
    }
    gm->Profile().AddGold(gold, "video_reward_chest_key");
  } else {
    popup->IsOpenPrize = true;
    prize = true;
    // An owned item is paid out as coins instead: a NumberCoinReplace of 500 shows "+500" and adds
    // 500 gold.
    if (RewardFlow::IsOwned(_reward)) {
      ItemIcon::Coin(imgIconReward.get());
      coins = _reward.NumberCoinReplace;
      if (amount) {
        amount->SetText(fmt::format("+{0}", _reward.NumberCoinReplace));
        amount->gameObject()->SetActive(true);
      }
      gm->Profile().AddGold(_reward.NumberCoinReplace, "video_reward_chest_key");
    } else {
      ItemIcon::Item(imgIconReward.get(), _reward.Type, _reward.Id);
      SetShown(amount, false);
      if (PlayerDataManager* store = PlayerDataManager::Instance())
        store->SetUnlockSkin(_reward.Type, _reward.Id);
    }
    SetShown(imgIconReward.get(), true);
    // The reward index moves on by one whether the item was unlocked or replaced by coins; a plain
    // coin chest leaves it alone.
    if (PlayerDataManager* store = PlayerDataManager::Instance())
      store->SetCurrentIndexRewardEndGame(store->GetCurrentIndexRewardEndGame() + 1);
  }
  // The opened chest pops so the eye finds what it gave.
  transform()->SetLocalScale(glm::vec3(0.8f));
  engine::Tweens::Scale(transform(), glm::vec3(1.0f), 0.25f).SetEase(engine::Ease::OutBack);
  // The key is taken before SetLayoutKey runs, so the profile already holds the lower count by
  // then.
  gm->Profile().AddKey(-1, "video_reward_chest_key");
  popup->SetLayoutKey();
}
