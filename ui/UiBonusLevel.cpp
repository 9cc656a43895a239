/*
 * Handles the two buttons of the bonus offer. Skipping raises the level and requests a load;
 * watching goes through a rewarded ad, or straight on when isShowAd is false, to
 * OnRewardWatchVideo, which sets the unlock type to NORMAL and opens the weapon offer in place of
 * this screen.
 */
#include "ui/UiBonusLevel.h"

#include "battle/LobbyManager.h"
#include "core/GameManager.h"
#include "core/LevelTransition.h"
#include "platform/ui/Button.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"
#include "ui/UiPickingWeapon.h"
#include "ui/framework/UiController.h"

void UiBonusLevel::Start() {
  isShowAd = true;
  if (btnSkip) btnSkip->onClick.AddListener([this] { OnClickBtnSkip(); });
  if (btnWatchVideo) btnWatchVideo->onClick.AddListener([this] { OnClickBtnWatchVideo(); });
}

void UiBonusLevel::OnClickBtnSkip() {
  Show(false, true);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Raised before the load is requested, so that a load reading the level finds the new one.
  gm->IncreaseLevel();
  if (LevelTransition* transition = gm->LevelTransition()) transition->LoadScene(true);
}

void UiBonusLevel::OnClickBtnWatchVideo() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
  if (!isShowAd) return OnRewardWatchVideo(1);
  // The ad may answer after this screen is gone, so the callback holds a Ref and checks it instead
  // of using a bare this.
  engine::Ref<UiBonusLevel> self = this;
  LunaroAdManager::ShowAdsReward(
      [self](int value) {
        if (UiBonusLevel* screen = self.get()) screen->OnRewardWatchVideo(value);
      },
      "video_reward_skip", true);
}

void UiBonusLevel::OnRewardWatchVideo(int value) {
  if (value <= 0 && !isShow) return;
  if (LobbyManager* lm = LobbyManager::instance()) lm->SetUnlockTypeData(UnlockType::NORMAL);
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm ? gm->UiController() : nullptr;
  if (UiPickingWeapon* picking = ui ? ui->UiPickingWeapon() : nullptr) picking->Show(true, true);
  Show(false, true);
}
