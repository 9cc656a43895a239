/*
 * Drives the lobby: each opening refreshes the level-dependent parts through Init, and each button
 * closes the lobby and hands over to another screen or to LevelTransition. The helpers return null
 * when the game manager or the object asked of it is absent, and the handlers test for that. Init
 * also offers the key chests when enough keys are held. chestsOffered carries that decision from
 * one opening to the next, and only leaving for a level or the castle clears it.
 */
#include "ui/UiMainLobby.h"

#include <fmt/format.h>

#include "castle/UiCastle.h"
#include "core/GameManager.h"
#include "core/LevelTransition.h"
#include "core/flow/MainMenuManager.h"
#include "customisation/LuckyWheel.h"
#include "customisation/PopupChestKey.h"
#include "customisation/RewardEndGame.h"
#include "customisation/RewardFlow.h"
#include "customisation/ShopCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ILevelInfo.h"
#include "services/SoundManager.h"
#include "ui/LvlProgressAnimator.h"
#include "ui/UISetting.h"
#include "ui/framework/UiController.h"
#include "util/Check.h"

namespace {
int DisplayLevel() {
  GameManager* gm = GameManager::Instance();
  const ILevelInfo* info = gm ? gm->DataLevel() : nullptr;
  return info ? info->DisplayLevel() : 1;
}

UiController* Ui() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->UiController() : nullptr;
}

LevelTransition* Transition() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->LevelTransition() : nullptr;
}

void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}

}  // namespace

void UiMainLobby::Start() {
  if (btnPlay) btnPlay->onClick.AddListener([this] { OnClickBtnPlay(); });
  if (btnLuckySpin) btnLuckySpin->onClick.AddListener([this] { OnClickBtnSpin(); });
  if (btnSkin) btnSkin->onClick.AddListener([this] { OnClickShopSkin(); });
  if (btnSetting) btnSetting->onClick.AddListener([this] { OnClickBtnSetting(); });
  if (btnGift) btnGift->onClick.AddListener([this] { OnClickBtnGift(); });
}

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
  UICanvas::Show(_isShown, isHideMain);
  // UICanvas::Show has run by now, so isShow tells which way this call went. The strip's Init runs
  // on both paths, through Init when opening and directly when closing.
  if (isShow)
    Init();
  else if (LvlProgressAnimator* strip = lvlProgressAnimator.get())
    strip->Init();
}

void UiMainLobby::Init() {
  const int level = DisplayLevel();
  // At display level 5 the castle button is locked and the lock text shows; at 6 the button works
  // and the text is gone.
  const bool castleOpen = level >= kCastleLevel;
  if (engine::Button* gift = btnGift.get()) gift->SetInteractable(castleOpen);
  if (engine::Text* lock = txtLockCastle.get()) lock->gameObject()->SetActive(!castleOpen);
  // The skin shop's button moves the camera to index 1, so opening the lobby has to put it back to
  // 0.
  if (MainMenuManager* menu = MainMenuManager::Instance()) menu->SetCameraIndex(0);
  if (LvlProgressAnimator* strip = lvlProgressAnimator.get()) strip->Init();
  if (engine::Text* label = txtCurentLevel.get()) label->SetText(fmt::format(" {0}", level));
  if (engine::Button* play = btnPlay.get()) play->gameObject()->SetActive(true);
  GameManager* gm = GameManager::Instance();
  // With 2 keys nothing happens and the flag stays clear, so a third key still brings the offer at
  // the next opening. With 3 or more the flag is set at once, before the routine runs, so a second
  // Init in the same frame cannot start another offer.
  if (!chestsOffered && gm && gm->Profile().GetKey() >= kChestKeys) {
    chestsOffered = true;
    StartCoroutine(OfferChests());
  }
}

// A frame later, so the lobby has finished opening before it hands over to the chests.
engine::Routine UiMainLobby::OfferChests() {
  co_await engine::NextFrame{};
  RewardEndGame reward;
  UiController* ui = Ui();
  // Everything the popup needs is tested before the lobby closes, so a failed offer leaves the
  // lobby open. The reward is filled in last, only once there is a popup to show it.
  if (!ui || !ui->PopupChestKey() || !RewardFlow::CurrentReward(reward)) co_return;
  OnBackPressed();
  ui->OpenPopupChestKey(reward);
}

void UiMainLobby::OnClickBtnPlay() {
  // The next return from a level may offer the chests again. The wheel, the shop and the settings
  // leave the flag alone, so coming back from them does not repeat the offer.
  chestsOffered = false;
  if (LevelTransition* t = Transition()) t->LoadScene(true);
  Show(false, true);
  PlaySoundButton();
  if (SoundManager* s = SoundManager::Instance()) s->StopSound(SoundManager::GameSound::BGM);
}

void UiMainLobby::OnClickBtnSpin() {
  UiController* ui = Ui();
  ::LuckyWheel* wheel = ui ? ui->LuckyWheel() : nullptr;
  // Checked before OnBackPressed: closing the lobby first would leave the player with no screen if
  // the wheel is missing. The shop and castle buttons keep the same order.
  if (!QUORRA_CHECK(wheel, "the lobby's spin button needs the lucky wheel")) return;
  OnBackPressed();
  wheel->Show(true, true);
  PlaySoundButton();
}

void UiMainLobby::OnClickShopSkin() {
  UiController* ui = Ui();
  ::ShopCharacter* shop = ui ? ui->ShopCharacter() : nullptr;
  if (!QUORRA_CHECK(shop, "the lobby's shop button needs the skin shop")) return;
  OnBackPressed();
  shop->Show(true, true);
  if (MainMenuManager* menu = MainMenuManager::Instance()) menu->SetCameraIndex(1);
  PlaySoundButton();
}

void UiMainLobby::OnClickBtnSetting() {
  Show(false, true);
  if (UiController* ui = Ui())
    if (::UISetting* setting = ui->UiSetting()) setting->Show(true, true);
  PlaySoundButton();
}

void UiMainLobby::OnClickBtnGift() {
  UiController* ui = Ui();
  if (!QUORRA_CHECK(ui && ui->UiCastle(), "the lobby's castle button needs the castle screen"))
    return;
  // A visit to the castle counts as leaving the lobby, as a level does, so the chests may be
  // offered again afterwards.
  chestsOffered = false;
  OnBackPressed();
  PlaySoundButton();
  if (LevelTransition* t = Transition()) t->OpenCastle();
}

void UiMainLobby::ActiveMainLobby() { Show(true, true); }

void UiMainLobby::ShowAniHide() { Show(false, true); }

void UiMainLobby::Hack() {
  if (GameManager* gm = GameManager::Instance()) gm->Profile().AddGold(100000, "hack");
}
