/*
 * Puts the finished level's result on show when the state is entered and clears it away when it is
 * left. OnEnter takes the result from the level manager and the gameplay type from the battle
 * level, then stages a loss or a win; an undecided result gets neither. OnExit relies on
 * endedLevelType, stored on entry, and switches off both end scenes, whichever was used.
 */
#include "core/flow/EndgameAction.h"

#include <exception>
#include <string>

#include "battle/BattleLevel.h"
#include "battle/EndgameLoseController.h"
#include "battle/EndgameWinController.h"
#include "core/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/PlayerDataManager.h"
#include "services/Analytics.h"
#include "services/SoundManager.h"
#include "ui/UiLose.h"
#include "ui/UiWin.h"
#include "ui/framework/UiController.h"
#include "util/CameraController.h"
#include "util/Constants.h"
#include "util/PrefabStorage.h"

namespace {
// A sound the clips cannot give is logged; the staging goes on.
template <class F>
void WithSound(F&& play) {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  try {
    play(*sound);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("EndgameAction: ") + e.what());
  }
}

void SetActive(engine::Component* component, bool active) {
  // A null component is skipped, so OnExit can pass both end scenes without checking which are
  // set.
  if (component) component->gameObject()->SetActive(active);
}

void FrameEndScene(::GameManager& gm, glm::vec3 position) {
  CameraController* holder = gm.MainCamera();
  engine::Camera* cam = holder ? holder->Camera() : nullptr;
  if (!cam) return;
  cam->SetOrthographicSize(EndgameAction::kEndSceneCameraSize);
  cam->transform()->SetPosition(position);
}

void SetWinEffect(bool active) {
  PrefabStorage* storage = PrefabStorage::Instance();
  if (engine::GameObject* fx = storage ? storage->fxWinPrefab.get() : nullptr)
    fx->SetActive(active);
}
}  // namespace

void EndgameAction::OnEnter() {
  LunaroFSMAction::OnEnter();
  // Comes before the null check, so the footsteps stop even without a game manager.
  WithSound([](SoundManager& s) { s.StopFootStep(); });
  ::GameManager* gm = GameManager();
  if (!gm) return;
  ::LevelManager* level = gm->LevelManager();
  const LevelResult result = level ? level->Result() : LevelResult::NotDecided;
  const BattleLevel* lm = BattleLevel::instance();
  // Without a battle level this falls back to ENEMIES, which also overwrites the type left from
  // the previous round.
  endedLevelType = lm ? lm->GameplayType() : GameplayType::ENEMIES;
  UiController* ui = gm->UiController();

  if (result == LevelResult::Lose) {
    if (EndgameLoseController* scene = gm->EndgameLoseController()) {
      SetActive(scene, true);
      scene->Init();
    }
    FrameEndScene(*gm, gm->EndgameLoseCamPos());
    if (endedLevelType == GameplayType::PRINCESS)
      WithSound([](SoundManager& s) { s.PlayFxSound(SoundManager::GameSound::GirlLose); });
    if (ui) ui->OpenUiLose();
    Analytics::LogEndGameLose(gm->CurrentLevel());
  } else if (result == LevelResult::Win) {
    if (EndgameWinController* scene = gm->EndgameWinController()) {
      SetActive(scene, true);
      scene->Init();
    }
    FrameEndScene(*gm, gm->EndgameWinCamPos());
    // Counted before the win screen opens, so the store already holds the new total by then: a
    // quantity of 2 becomes 3.
    if (endedLevelType == GameplayType::PRINCESS)
      if (PlayerDataManager* store = gm->PlayerDataManager())
        store->SetGirlQuantity(store->GetGirlQuantity() + 1);
    if (ui) ui->OpenUiWin(Constants::GOLD_WIN);
    // EndLevel advances the record only after this state is entered, so CurrentLevel() is still
    // the level just won.
    Analytics::LogEndGameWin(gm->CurrentLevel());
    SetWinEffect(true);
  }
  // The jingle is the result's own sound; an undecided level has none.
  if (result != LevelResult::NotDecided)
    WithSound([result](SoundManager& s) { s.PlayFxSound(result); });
}

void EndgameAction::OnExit() {
  LunaroFSMAction::OnExit();
  // Stops the loop after a loss too, since only the level type is remembered, not the result.
  if (endedLevelType == GameplayType::PRINCESS || endedLevelType == GameplayType::SLAPGIRL)
    WithSound([](SoundManager& s) { s.StopSound(SoundManager::GameSound::GirlWinLoop); });
  if (::GameManager* gm = GameManager()) {
    SetActive(gm->EndgameWinController(), false);
    SetActive(gm->EndgameLoseController(), false);
  }
  SetWinEffect(false);
}
