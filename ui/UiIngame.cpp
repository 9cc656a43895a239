/*
 * Runs the in-level screen: its labels, its buttons and what they trigger. Follow ties it to a
 * level, whose start shows the screen and whose end request locks the buttons until the next Init.
 * Restart, skip and double power pass through Pay, which shows a rewarded ad or goes straight to
 * the matching handler; each of these handlers checks the value with Granted before it acts. Home
 * and settings bypass Pay.
 */
#include "ui/UiIngame.h"

#include <limits>

#include <fmt/format.h>

#include "battle/BattleLevel.h"
#include "battle/PlayerController.h"
#include "core/GameManager.h"
#include "core/LevelTransition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ILevelInfo.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"
#include "ui/LvlProgressAnimator.h"
#include "ui/UISetting.h"
#include "ui/framework/UiController.h"
#include "util/Check.h"

namespace {
int DisplayLevel() {
  GameManager* gm = GameManager::Instance();
  const ILevelInfo* info = gm ? gm->DataLevel() : nullptr;
  // Without a game manager or level data the level counts as 1, for which Init hides buttons and
  // turns rewarded ads off.
  return info ? info->DisplayLevel() : 1;
}

void LoadScene(bool isLoadLevel) {
  GameManager* gm = GameManager::Instance();
  if (LevelTransition* transition = gm ? gm->LevelTransition() : nullptr)
    transition->LoadScene(isLoadLevel);
}

void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}
}  // namespace

std::string UiIngame::Description(GameplayType type) {
  switch (type) {
    case GameplayType::ENEMIES:
      return "拿下他们！";
    case GameplayType::TREASURE:
      return "找到宝藏";
    case GameplayType::PRINCESS:
      return "拯救她！";
    case GameplayType::BOSS:
      return "击倒巨人！";
    case GameplayType::BONUS:
      return "Bonus level";
    case GameplayType::SLAPGIRL:
      return "拯救女孩";
  }
  // A type without a case gives an empty string, on which Init leaves the goal label as it was.
  return {};
}

void UiIngame::Start() {
  Init();
  if (btnRestart) btnRestart->onClick.AddListener([this] { OnClickBtnRestart(); });
  if (btnSkip) btnSkip->onClick.AddListener([this] { OnClickBtnSkip(); });
  if (btnX2) btnX2->onClick.AddListener([this] { OnClickBtnX2(); });
  if (btnHome) btnHome->onClick.AddListener([this] { OnClickBtnHome(); });
  if (btnSetting) btnSetting->onClick.AddListener([this] { OnClickBtnSetting(); });
}

void UiIngame::Follow(BattleLevel& level) {
  // The level's events go with its scene, and the handlers with them.
  engine::Ref<UiIngame> self = this;
  level.PlayStarted.Add([self] {
    if (UiIngame* screen = self.get()) screen->Show(true, true);
  });
  level.EndRequested.Add([self] {
    if (UiIngame* screen = self.get()) screen->DisableButtons();
  });
}

void UiIngame::Show(bool _isShown, bool isHideMain) {
  UICanvas::Show(_isShown, isHideMain);
  // Tests isShow after the base call rather than the argument, so the full Init depends on the
  // state the screen ended up in; otherwise only the strip is reset.
  if (isShow)
    Init();
  else if (LvlProgressAnimator* strip = lvlProgressAnimator.get())
    strip->Init();
}

void UiIngame::Init() {
  if (LvlProgressAnimator* strip = lvlProgressAnimator.get()) strip->Init();
  const int level = DisplayLevel();
  // Levels 1 and 2 hide four buttons and leave the settings button alone; level 3 brings the four
  // back.
  if (level < 3)
    DisableButtonsTut();
  else
    EnableButtonsTut();
  // Undoes DisableButtons, which the end of the previous level may have left in force. Being
  // interactable is separate from being active, so hidden buttons are reset here too.
  for (auto* button : {&btnRestart, &btnSkip, &btnHome, &btnX2, &btnSetting})
    if (engine::Button* b = button->get()) b->SetInteractable(true);
  // Level 1 grants without an ad; from level 2 on, Pay shows one.
  isShowAd = level > 1;
  if (engine::Text* label = levelText.get()) label->SetText(fmt::format(" {0}", level));
  if (BattleLevel* lm = BattleLevel::instance()) {
    std::string goal = Description(lm->GameplayType());
    if (!goal.empty())
      if (engine::Text* label = levelDescription.get()) label->SetText(goal);
  }
}

void UiIngame::DisableButtons() {
  for (auto* button : {&btnRestart, &btnSkip, &btnHome, &btnX2, &btnSetting})
    if (engine::Button* b = button->get()) b->SetInteractable(false);
}

void UiIngame::DisableButtonsTut() {
  for (auto* button : {&btnRestart, &btnSkip, &btnHome, &btnX2})
    if (engine::Button* b = button->get()) b->gameObject()->SetActive(false);
}

void UiIngame::EnableButtonsTut() {
  for (auto* button : {&btnRestart, &btnSkip, &btnHome, &btnX2})
    if (engine::Button* b = button->get()) b->gameObject()->SetActive(true);
}

void UiIngame::Pay(void (UiIngame::*handler)(int), const char* placement) {
  PlaySoundButton();
  if (!isShowAd) return (this->*handler)(1);
  // The callback carries the handler pointer and a Ref to the screen, so a late answer for a
  // screen that is gone does nothing.
  engine::Ref<UiIngame> self = this;
  LunaroAdManager::ShowAdsReward(
      [self, handler](int value) {
        if (UiIngame* screen = self.get()) (screen->*handler)(value);
      },
      placement, true);
}

void UiIngame::OnClickBtnRestart() { Pay(&UiIngame::OnRewardRestart, "video_reward_start"); }
void UiIngame::OnClickBtnSkip() { Pay(&UiIngame::OnRewardSkip, "video_reward_skip"); }
void UiIngame::OnClickBtnX2() { Pay(&UiIngame::OnRewardX2, "video_reward_x2Ingame"); }

void UiIngame::OnRewardRestart(int value) {
  if (!Granted(value)) return;
  OnBackPressed();
  LoadScene(true);
}

void UiIngame::OnRewardSkip(int value) {
  if (!Granted(value)) return;
  OnBackPressed();
  GameManager* gm = GameManager::Instance();
  // The one difference from a restart: the level is raised before the load is requested.
  if (QUORRA_CHECK(gm, "skipping a level needs the game manager")) gm->IncreaseLevel();
  LoadScene(true);
}

void UiIngame::OnRewardX2(int value) {
  if (!Granted(value)) return;
  BattleLevel* lm = BattleLevel::instance();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  if (!hero) return;
  hero->SetIsVidX2(true);
  // Shifted left by one; held at the int range instead of wrapping into a negative power.
  const int power = hero->CurrentPower();
  // A power of 40 becomes 80; 1073741823 still doubles to 2147483646, while 1073741824 is held at
  // 2147483647.
  hero->SetCurrentPower(
      power > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : power << 1);
  hero->SetPowerText();
  hero->TriggerAnimGetItem();
  const int weapons = static_cast<int>(hero->ListWeapons().size());
  // An empty list has no index to draw, so the weapon change is skipped; the doubled power stands
  // all the same.
  if (weapons <= 0) return;
  const int id = engine::Random::Range(0, weapons);
  hero->ChangeWeapon(hero->GetWeaponType(id), id);
}

void UiIngame::OnClickBtnSetting() {
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm ? gm->UiController() : nullptr;
  if (UISetting* settings = ui ? ui->UiSetting() : nullptr) settings->Open();
}

void UiIngame::OnClickBtnHome() {
  // No answer is awaited: the screen closes and the load, here with isLoadLevel false, is
  // requested straight after the ad call.
  LunaroAdManager::ShowInterstitial("ingame_home");
  Show(false, true);
  LoadScene(false);
}
