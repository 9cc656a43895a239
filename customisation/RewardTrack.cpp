/*
 * Advances the end-of-level reward by one win and animates the progress. Step reads the current
 * reward through RewardFlow, shows it, stores the new count and either schedules the reward popup
 * or checks the rating offer; Fill then runs the bar, icon and percentage together. The bar and
 * icon restart from empty, while the percentage counts on from the last value it finished at.
 */
#include "customisation/RewardTrack.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "customisation/ItemIcon.h"
#include "customisation/PopupRewardEndGame.h"
#include "customisation/RewardEndGame.h"
#include "customisation/RewardFlow.h"
#include "customisation/TypeDialogReward.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ILevelInfo.h"
#include "progress/PlayerDataManager.h"
#include "services/VexonRemoteConfig.h"
#include "ui/framework/UiController.h"

void RewardTrack::Step(bool offerRating) {
  RewardEndGame reward;
  PlayerDataManager* store = PlayerDataManager::Instance();
  // Also proves store non-null for the rest of the method. With no reward the whole track is
  // hidden and no win is counted.
  const bool hasReward = store && RewardFlow::CurrentReward(reward);
  gameObject()->SetActive(hasReward);
  if (!hasReward) return;

  if (engine::Text* t = txtCoinReward.get()) t->gameObject()->SetActive(false);
  if (RewardFlow::IsOwned(reward)) {
    ItemIcon::Coin(iconReward.get());
    ItemIcon::Coin(iconRewardBg.get());
    if (engine::Text* t = txtCoinReward.get()) {
      t->SetText(fmt::format("+{0}", reward.NumberCoinReplace));
      t->gameObject()->SetActive(true);
    }
  } else {
    ItemIcon::Item(iconReward.get(), reward.Type, reward.Id);
    ItemIcon::Item(iconRewardBg.get(), reward.Type, reward.Id);
  }
  // The silhouette keeps the shape and darkens the picture.
  if (engine::Image* bg = iconRewardBg.get()) bg->SetColor({0.12f, 0.12f, 0.18f, 0.55f});

  const int n = store->GetProcessReceiveRewardEndGame() + 1;
  store->SetProcessReceiveRewardEndGame(n);
  // With NumberWin 3 and a stored count of 2, n is 3: the popup is due and the stored count
  // returns to 0. Fill still uses n, so the bar runs to full before the next reward begins.
  if (n >= reward.NumberWin) {
    store->SetProcessReceiveRewardEndGame(0);
    // On the UI controller, which outlives the win screen: a player who collects at once
    // still gets the popup.
    if (GameManager* gm = GameManager::Instance())
      if (UiController* ui = gm->UiController()) ui->StartCoroutine(OpenPopupLater(reward));
  } else if (offerRating) {
    const int threshold =
        VexonRemoteConfig::GetIntConfig("config_show_rate_game", kDefaultRateThreshold);
    GameManager* gm = GameManager::Instance();
    const ILevelInfo* info = gm ? gm->DataLevel() : nullptr;
    const int level = info ? info->DisplayLevel() : 1;
    // Only moves the flag from 0 to 1, so any other stored value is kept and the offer is not
    // marked again.
    if (engine::PlayerPrefs::GetInt("showRate", 0) == 0 && level >= threshold)
      engine::PlayerPrefs::SetInt("showRate", 1);
  }
  Fill(static_cast<float>(n) / static_cast<float>(reward.NumberWin));
}

void RewardTrack::Fill(float share) {
  // The stored count can exceed what the reward needs, for instance when the data now asks for
  // fewer wins.
  share = std::min(share, 1.0f);
  // One win of three gives 33.33 and shows 33. The small addition keeps a product just under a
  // whole number from losing a percent.
  percentReward = static_cast<int>(share * 100.0f + 1e-4f);
  // A tween still running from an earlier call would write the same fill amounts as the new one.
  barTween.Kill();
  iconTween.Kill();
  if (engine::Image* bar = imgProcessReward.get()) {
    bar->SetFillAmount(0.0f);
    // The tween can outlive the image, so its functions hold a Ref and test it at each use.
    engine::Ref<engine::Image> ref = bar;
    barTween = engine::Tweens::To(
        bar, [ref] { return ref ? ref->fillAmount() : 0.0f; },
        [ref](float v) {
          if (ref) ref->SetFillAmount(v);
        },
        share, kFillSeconds);
  }
  if (engine::Image* icon = iconReward.get()) {
    icon->SetFillAmount(0.0f);
    engine::Ref<engine::Image> ref = icon;
    iconTween = engine::Tweens::To(
        icon, [ref] { return ref ? ref->fillAmount() : 0.0f; },
        [ref](float v) {
          if (ref) ref->SetFillAmount(v);
        },
        share, kFillSeconds);
  }
  engine::Ref<RewardTrack> self = this;
  auto write = [self](int v) {
    if (RewardTrack* t = self.get())
      if (engine::Text* label = t->txtProcessReward.get()) label->SetText(fmt::format("{0}%", v));
  };
  write(tmpPercent);
  // One counting tween, made once and re-aimed each time.
  if (!percentTween.IsActive()) {
    // shownPercent is the value the tween moves; tmpPercent stays at the start of the count until
    // it completes.
    shownPercent = tmpPercent;
    percentTween = engine::Tweens::To(
                       this, [self] { return self ? self->shownPercent : 0; },
                       [self, write](int v) {
                         if (RewardTrack* t = self.get()) t->shownPercent = v;
                         write(v);
                       },
                       percentReward, kFillSeconds)
                       .SetAutoKill(false)
                       .OnComplete([self] {
                         // Reads percentReward at completion and not when the tween is made, so it
                         // is right for later targets too: after a count to 33, the next one runs
                         // from 33 to 66.
                         if (RewardTrack* t = self.get()) t->tmpPercent = t->percentReward;
                       });
  } else {
    // Auto-kill is off, so the finished tween is still there to be given new ends.
    percentTween.ChangeValues(tmpPercent, percentReward, kFillSeconds);
  }
}

// Takes the reward by value because Step's local is gone when the wait ends. After the wait it
// uses only this copy and a fresh GameManager lookup, so it doesn't need the track to still exist.
engine::Routine RewardTrack::OpenPopupLater(RewardEndGame reward) {
  co_await engine::WaitForSeconds{kPopupDelay};
  if (GameManager* gm = GameManager::Instance())
    if (UiController* ui = gm->UiController())
      ui->OpenPopupReward(reward, TypeDialogReward::END_GAME);
}
