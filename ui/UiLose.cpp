/*
 * Runs the screen after a lost level as two countdowns and a few ways out. Show restarts both at
 * each opening: one fills a ring and removes the skip button when it is full, the other fades in
 * the retry label and then enables its button. Skip and revive go through a reward handler, skip
 * without a video while isShowAd is false. Skip, retry and home close the screen before they ask
 * LevelTransition for a scene; a revive closes it and hands over to the game manager.
 */
#include "ui/UiLose.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/LevelTransition.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "progress/ILevelInfo.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"
#include "util/Check.h"
#include "util/Constants.h"

namespace {
// Falls back to 1 without level data, which also makes the skip free, since Show sets isShowAd
// only above 1.
int DisplayLevel() {
  GameManager* gm = GameManager::Instance();
  const ILevelInfo* info = gm ? gm->DataLevel() : nullptr;
  return info ? info->DisplayLevel() : 1;
}

void LoadScene(bool isLoadLevel) {
  GameManager* gm = GameManager::Instance();
  if (LevelTransition* t = gm ? gm->LevelTransition() : nullptr) t->LoadScene(isLoadLevel);
}

void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}
}  // namespace

void UiLose::Start() {
  if (btnRetry) btnRetry->onClick.AddListener([this] { OnClickBtnRetry(); });
  if (btnSkipLevel) btnSkipLevel->onClick.AddListener([this] { OnClickBtnSkip(); });
  if (btnHome) btnHome->onClick.AddListener([this] { OnClickBtnHome(); });
}

void UiLose::Show(bool _isShown, bool isHideMain) {
  UICanvas::Show(_isShown, isHideMain);
  isShowAd = DisplayLevel() > 1;
  if (!isShow) return;

  // A ring tween left from an earlier opening could otherwise complete and hide the skip button in
  // the middle of this one.
  tween.Kill();
  retryTween.Kill();
  if (engine::Text* level = txtLevel.get())
    level->SetText(fmt::format("Level {0}", DisplayLevel()));

  // Retry stays locked until the label's tween completes: 3 s of delay plus 0.5 s of fade, about
  // 3.5 s after opening.
  if (engine::Button* retry = btnRetry.get()) retry->SetInteractable(false);
  if (engine::Text* label = txtRetry.get()) {
    label->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    engine::Ref<engine::Button> retry = btnRetry.get();
    // Aimed at 255 on the 0-to-1 scale: the label is opaque almost as soon as it starts.
    retryTween =
        engine::UiTweens::Fade(label, 255.0f, kRetryFade).SetDelay(kRetryDelay).OnComplete([retry] {
          if (engine::Button* b = retry.get()) b->SetInteractable(true);
        });
  }

  // An earlier countdown may have ended by hiding this button, so each opening brings it back.
  if (engine::Button* skip = btnSkipLevel.get()) skip->gameObject()->SetActive(true);
  if (engine::Image* ring = imgSkipLevelBg.get()) {
    ring->SetFillAmount(0.0f);
    engine::Ref<engine::Button> skip = btnSkipLevel.get();
    tween = engine::UiTweens::FillAmount(ring, 1.0f, Constants::REVIVE_CHOOSING_TIME)
                .SetEase(engine::Ease::Linear)
                .OnComplete([skip] {
                  if (engine::Button* b = skip.get()) b->gameObject()->SetActive(false);
                });
  }
}

void UiLose::OnClickBtnSkip() {
  PlaySoundButton();
  if (!isShowAd) {
    OnRewardSkip(1);
    return;
  }
  engine::Ref<UiLose> self = this;
  LunaroAdManager::ShowAdsReward(
      [self](int value) {
        if (UiLose* screen = self.get()) screen->OnRewardSkip(value);
      },
      "video_reward_skip", true);
}

void UiLose::OnRewardSkip(int value) {
  if (!Granted(value)) return;
  OnBackPressed();
  GameManager* gm = GameManager::Instance();
  // Retry ends in the same LoadScene(true); advancing the level before it is what makes this a
  // skip.
  if (QUORRA_CHECK(gm, "skipping a level needs the game manager")) gm->IncreaseLevel();
  LoadScene(true);
}

void UiLose::OnClickBtnRetry() {
  OnBackPressed();
  LunaroAdManager::ShowInterstitial("inter_end_game_lose");
  LoadScene(true);
  PlaySoundButton();
}

void UiLose::OnClickBtnHome() {
  OnBackPressed();
  LoadScene(false);
}

void UiLose::OnClickBtnRevive() {
  const engine::Image* ring = imgSkipLevelBg.get();
  // A full ring means the time to choose is over, so the press is dropped before a video is asked
  // for; at 0.5 it still goes on. Without a ring there is no time limit.
  if (ring && ring->fillAmount() >= 1.0f) return;
  engine::Ref<UiLose> self = this;
  LunaroAdManager::ShowAdsReward(
      [self](int value) {
        if (UiLose* screen = self.get()) screen->OnRewardRevive(value);
      },
      "video_reward_revive", true);
  PlaySoundButton();
}

void UiLose::OnRewardRevive(int value) {
  if (!Granted(value)) return;
  StartCoroutine(ReviveAfter());
}

engine::Routine UiLose::ReviveAfter() {
  co_await engine::WaitForSeconds{0.2f};
  // Closing a screen stops its routines at their next wait, so Revive has to follow OnBackPressed
  // without another co_await between them.
  OnBackPressed();
  GameManager* gm = GameManager::Instance();
  if (QUORRA_CHECK(gm, "a revive needs the game manager")) gm->Revive();
}
