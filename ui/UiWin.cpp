/*
 * Shows the coins of a won level, pays them out and moves on. Init sets the amount and decides
 * from the display level which buttons and labels appear, while two delayed routines bring up the
 * effects and the rating offer. LateUpdate keeps the bonus labels at the wheel's current value
 * times Gold. Both payouts, plain and multiplied, add the coins first and then start GoOn, which
 * closes the screen and picks the next scene.
 */
#include "ui/UiWin.h"

#include <fmt/format.h>

#include "battle/BattleLevel.h"
#include "core/GameManager.h"
#include "core/LevelTransition.h"
#include "customisation/LuckyWheelEndgame.h"
#include "customisation/RewardTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ILevelInfo.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"
#include "services/VexonRemoteConfig.h"
#include "ui/PopupRateGame.h"
#include "util/Check.h"

namespace {
int DisplayLevel() {
  GameManager* gm = GameManager::Instance();
  const ILevelInfo* info = gm ? gm->DataLevel() : nullptr;
  return info ? info->DisplayLevel() : 1;
}

// Does nothing for a missing button or one with too few children; index must not be negative.
void SetChildActive(engine::Button* button, int index, bool active) {
  if (!button) return;
  engine::Transform* t = button->transform();
  if (index < t->childCount()) t->GetChild(index)->gameObject()->SetActive(active);
}
}  // namespace

void UiWin::Start() {
  if (btnCollectGold) btnCollectGold->onClick.AddListener([this] { OnClickBtnNoThank(); });
  if (btnX3Coin) btnX3Coin->onClick.AddListener([this] { OnClickBtnX3Coin(); });
}

void UiWin::Init(int gold) {
  if (engine::GameObject* fx = objFx.get()) fx->SetActive(false);
  // Runs before the label is written, so an override of this virtual that sets another Gold is
  // what the player sees.
  CalculateGold(gold);
  if (engine::Text* label = txtCoin.get()) label->SetText(fmt::format("收集 {0}", Gold));

  if (engine::Button* x3 = btnX3Coin.get()) {
    x3->gameObject()->SetActive(true);
    x3->SetInteractable(true);
  }
  // Locked until ShowFx has waited out kDelay and unlocks it.
  if (engine::Button* collect = btnCollectGold.get()) collect->SetInteractable(false);

  const int level = DisplayLevel();
  const int threshold =
      VexonRemoteConfig::GetIntConfig("config_show_rate_game", kDefaultRateThreshold);
  // The offer is made once: showRate is stored as 1 right away, even before the popup appears.
  // With the default threshold of 4, level 3 passes without it and level 4 brings it; a player
  // first checked at level 7 gets it there.
  if (engine::PlayerPrefs::GetInt("showRate", 0) == 0 && level >= threshold) {
    StartCoroutine(OfferRating());
    engine::PlayerPrefs::SetInt("showRate", 1);
  }
  StartCoroutine(ShowFx());

  // Levels 1 and 2 show the free label and hide collect, leaving the multiplied payout as the
  // button to press. From level 3 on the video badge and collect appear instead.
  isShowAd = level > 2;
  SetChildActive(btnX3Coin.get(), 0, isShowAd);
  SetChildActive(btnX3Coin.get(), 1, level < 3);
  if (engine::Button* collect = btnCollectGold.get()) collect->gameObject()->SetActive(isShowAd);
  SetupRewardEndGame();
}

void UiWin::CalculateGold(int gold) { Gold = gold; }

void UiWin::SetupRewardEndGame() {
  // The win screen's step leaves the rating offer to the screen itself.
  if (RewardTrack* track = rewardTrack.get()) track->Step(false);
}

engine::Routine UiWin::OfferRating() {
  co_await engine::WaitForSeconds{kDelay};
  if (PopupRateGame* popup = PopupRateGame::Instance()) popup->Show();
}

engine::Routine UiWin::ShowFx() {
  co_await engine::WaitForSeconds{kDelay};
  if (engine::GameObject* fx = objFx.get()) fx->SetActive(true);
  // Collecting without the video has to stay possible from level 3 on, so the button that
  // Init held back works once the celebration shows.
  if (engine::Button* collect = btnCollectGold.get()) collect->SetInteractable(true);
}

// After the tweens have turned the wheel, so the label tells what a press now would pay.
void UiWin::LateUpdate() {
  // Without a wheel the factor is 1. With Gold at 50 and the wheel on 3, both labels read "+150".
  const int value = forceBar ? forceBar->GetValueWheel() : 1;
  const std::string bonus = fmt::format("+{0}", value * Gold);
  if (engine::Text* label = txtCoinBonus.get()) label->SetText(bonus);
  if (engine::Text* label = txtCoinBonusFree.get()) label->SetText(bonus);
}

void UiWin::OnClickBtnNoThank() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(SoundManager::GameSound::Coin);
  // The screen stays up for another half second in GoOn, and a second press on this button in that
  // time would add Gold again.
  if (engine::Button* collect = btnCollectGold.get()) collect->SetInteractable(false);
  GameManager* gm = GameManager::Instance();
  if (QUORRA_CHECK(gm, "the win screen pays through the game manager"))
    gm->Profile().AddGold(Gold, "end_game");
  StartCoroutine(GoOn(true));
}

void UiWin::OnClickBtnX3Coin() {
  if (!isShowAd) {
    // A value of 1 stands in for a watched video, so the free payout takes the same path as the
    // paid one.
    OnRewardX3(1);
    return;
  }
  engine::Ref<UiWin> self = this;
  LunaroAdManager::ShowAdsReward(
      [self](int value) {
        if (UiWin* screen = self.get()) screen->OnRewardX3(value);
      },
      "video_x3_gold_end_game", true);
}

void UiWin::OnRewardX3(int value) {
  if (value <= 0 && !isShow) return;
  if (engine::Button* x3 = btnX3Coin.get()) x3->gameObject()->SetActive(false);
  if (engine::Button* collect = btnCollectGold.get()) collect->SetInteractable(false);
  int multiplier = 1;
  if (LuckyWheelEndgame* wheel = forceBar.get()) {
    // The wheel is stopped before it is read, so the payout uses the value it stopped on: 50 coins
    // on a 3 pay 150. Without a wheel the plain amount is paid.
    wheel->StopRunningWheel();
    multiplier = wheel->GetValueWheel();
  }
  GameManager* gm = GameManager::Instance();
  if (QUORRA_CHECK(gm, "the win screen pays through the game manager"))
    gm->Profile().AddGold(Gold * multiplier, "video_reward_end_game");
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundReward();
  StartCoroutine(GoOn(false));
}

engine::Routine UiWin::GoOn(bool isShowInter) {
  co_await engine::WaitForSeconds{kDelay};
  // Closing the screen stops its routines after this step; the rest runs now.
  OnBackPressed();
  // Only collect asks for the interstitial; the multiplied payout passes false.
  if (isShowInter) LunaroAdManager::ShowInterstitial("inter_end_game_lose");
  GameManager* gm = GameManager::Instance();
  LevelTransition* transition = gm ? gm->LevelTransition() : nullptr;
  if (!transition) co_return;
  // Read before any new scene is requested, while the level just played can still tell its type.
  // Without a level the next one is loaded as usual.
  BattleLevel* level = BattleLevel::instance();
  if (level && level->GameplayType() == GameplayType::PRINCESS)
    transition->OpenCastle();
  else
    transition->LoadScene(true);
}
