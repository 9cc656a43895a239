/*
 * Drives the settings switches and the screen's two ways of opening and closing. Awake shows the
 * stored values; a toggle flips the stored value and hands the result to the label, the store and
 * the service concerned. openedInLevel decides where the back button leads: once Open has set it,
 * back goes to Close and resumes the game, otherwise it leads to the lobby.
 */
#include "ui/UISetting.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"
#include "ui/UiMainLobby.h"
#include "ui/framework/UiController.h"
#include "util/Check.h"

namespace {
PlayerDataManager* Store() { return PlayerDataManager::Instance(); }

void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}
}  // namespace

void UISetting::Awake() {
  if (btnMusic) btnMusic->onClick.AddListener([this] { ToggleMusic(); });
  if (btnSound) btnSound->onClick.AddListener([this] { ToggleSound(); });
  if (btnVibrate) btnVibrate->onClick.AddListener([this] { ToggleVibrate(); });
  if (btnBack) btnBack->onClick.AddListener([this] { OnClickBtnBack(); });
  // The listeners are added before this check, so without a store the buttons are still wired,
  // while labels and colours keep what the scene gave them.
  PlayerDataManager* store = Store();
  if (!store) return;
  const bool music = store->GetMusicSetting();
  const bool sound = store->GetSoundSetting();
  const bool vibrate = store->GetVibrateSetting();
  ShowState(imageMusic.get(), txtMusic.get(), MusicLabel(music), music);
  ShowState(imageSound.get(), txtSound.get(), SoundLabel(sound), sound);
  ShowState(imageVibrate.get(), txtVibrate.get(), VibrateLabel(vibrate), vibrate);
}

void UISetting::ShowState(engine::Image* image, engine::Text* label, const std::string& text,
                          bool on) {
  if (label) label->SetText(text);
  if (image) image->SetColor(on ? colorON : colorOff);
}

void UISetting::ToggleMusic() {
  PlayerDataManager* store = Store();
  if (!store) return;
  // The new state is derived from the store, not from the label, so the switch flips whatever was
  // last saved.
  const bool on = !store->GetMusicSetting();
  ShowState(imageMusic.get(), txtMusic.get(), MusicLabel(on), on);
  store->SetMusicSetting(on);
  PlaySoundButton();
  if (SoundManager* s = SoundManager::Instance()) s->SettingMusic(on);
}

void UISetting::ToggleSound() {
  PlayerDataManager* store = Store();
  if (!store) return;
  const bool on = !store->GetSoundSetting();
  ShowState(imageSound.get(), txtSound.get(), SoundLabel(on), on);
  store->SetSoundSetting(on);
  // The click is requested before SettingFxSound, so on switching off, the manager gets the click
  // before it is told that effects are off.
  PlaySoundButton();
  if (SoundManager* s = SoundManager::Instance()) s->SettingFxSound(on);
}

void UISetting::ToggleVibrate() {
  PlayerDataManager* store = Store();
  if (!store) return;
  const bool on = !store->GetVibrateSetting();
  ShowState(imageVibrate.get(), txtVibrate.get(), VibrateLabel(on), on);
  // Without a game manager or a controller the choice is still shown and stored.
  GameManager* gm = GameManager::Instance();
  if (VibrationController* vibration = gm ? gm->VibrationController() : nullptr)
    vibration->SetIsAbleToVibrate(on);
  store->SetVibrateSetting(on);
  PlaySoundButton();
}

void UISetting::OnClickBtnBack() {
  if (openedInLevel) return Close();
  OnBackPressed();
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm ? gm->UiController() : nullptr;
  if (::UiMainLobby* lobby = ui ? ui->UiMainLobby() : nullptr) lobby->Show(true, true);
}

// Through the framework's show, so the settings count as the open screen on top (for the back
// key and the layout) exactly as when the lobby opens them.
void UISetting::Open() {
  // A second Open must not pause again. Returning before the flag is set also lets a screen opened
  // from the lobby keep its way back to the lobby.
  if (isShow) return;
  openedInLevel = true;
  Show(true, true);
  GameManager* gm = GameManager::Instance();
  if (QUORRA_CHECK(gm, "the settings pause the game through the game manager")) gm->Pause();
  PlaySoundButton();
}

void UISetting::Close() {
  if (!isShow) return;
  // Cleared so that after a later opening from the lobby, back returns to the lobby instead of
  // resuming a level.
  openedInLevel = false;
  Show(false, true);
  GameManager* gm = GameManager::Instance();
  if (QUORRA_CHECK(gm, "the settings resume the game through the game manager")) gm->Resume();
  PlaySoundButton();
}
