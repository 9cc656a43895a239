/*
 * Chooses how a level opens when its lobby phase is entered. Video-unlocked bonus levels get the
 * offer screen, other bonus, slap-girl, boss and early levels go straight to the camera
 * introduction, and the rest get the weapon choice. The checks run from the most specific case to
 * the most general, so their order matters.
 */
#include "core/flow/LobbyAction.h"

#include <exception>

#include "battle/LobbyManager.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "progress/ILevelInfo.h"
#include "services/SoundManager.h"
#include "ui/UiBonusLevel.h"
#include "ui/UiPickingWeapon.h"
#include "ui/framework/UiController.h"

namespace {
// From this display level on, levels other than bonus, slap-girl and boss levels open with the
// weapon choice.
constexpr int kWeaponChoiceLevel = 6;
}  // namespace

void LobbyAction::OnEnter() {
  LunaroFSMAction::OnEnter();
  lobbyManager = LobbyManager::instance();

  if (SoundManager* sound = SoundManager::Instance()) {
    // A sound failure is logged and swallowed here, so it cannot keep the level from opening.
    try {
      sound->PlayFxSound(SoundManager::GameSound::IGM);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("LobbyAction: ") + e.what());
    }
  }

  LobbyManager* lm = lobbyManager.get();
  if (!lm) return;
  ::GameManager* gm = GameManager();
  UiController* ui = gm ? gm->UiController() : nullptr;
  const GameplayType type = lm->GameplayType();

  // Must precede the general BONUS test below, which would otherwise start the introduction
  // without the offer.
  if (lm->UnlockType() == UnlockType::VIDEO && type == GameplayType::BONUS) {
    if (UiBonusLevel* screen = ui ? ui->UiBonusLevel() : nullptr) screen->Show(true, true);
    return;
  }
  if (type == GameplayType::BONUS || type == GameplayType::SLAPGIRL) {
    StartCameraIntroduction();
    return;
  }
  const ILevelInfo* record = gm ? gm->DataLevel() : nullptr;
  // With no level record the level counts as 1, which leads to the introduction. An ordinary level
  // 5 also gets it, level 6 gets the weapon choice, and a boss level 6 the introduction.
  const int displayLevel = record ? record->DisplayLevel() : 1;
  if (displayLevel < kWeaponChoiceLevel || type == GameplayType::BOSS) {
    StartCameraIntroduction();
    return;
  }
  if (UiPickingWeapon* screen = ui ? ui->UiPickingWeapon() : nullptr) screen->Show(true, true);
}

void LobbyAction::StartCameraIntroduction() {
  LobbyManager* lm = lobbyManager.get();
  if (!lm) return;
  if (lm->TowerType() == TowerType::VERTICAL)
    lm->StartCoroutine(lm->VerticalCameraIntroduceMap());
  else
    lm->StartCoroutine(lm->CameraIntroduceMap());
}
