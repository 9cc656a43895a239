/*
 * Runs the castle screen: it refreshes the title and arrows each time the screen is shown, steps
 * between towers, and leaves for the lobby. Both arrows go through SwitchTower, which updates the
 * manager and the store before anything is redrawn. Init caches the manager, so the click handlers
 * rely on the screen having been shown first.
 */
#include "castle/UiCastle.h"

#include <string>

#include "castle/BrothelManager.h"
#include "castle/BrothelTower.h"
#include "castle/IBrothelHints.h"
#include "core/GameManager.h"
#include "core/LevelTransition.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "services/SoundManager.h"

namespace {
// Visibility and interactability are separate: at either end of the row of towers the arrow stays
// on screen but cannot be pressed.
void ShowButton(const engine::Ref<engine::Button>& button, bool shown, bool interactable) {
  engine::Button* b = button.get();
  if (!b) return;
  b->gameObject()->SetActive(shown);
  b->SetInteractable(interactable);
}
}  // namespace

void UiCastle::Start() {
  // A second Start would add every listener again, and one click on an arrow would then move two
  // towers.
  if (listening) return;
  listening = true;
  if (engine::Button* b = btnBack.get()) b->onClick.AddListener([this] { OnClickBtnBack(); });
  if (engine::Button* b = btnNext.get()) b->onClick.AddListener([this] { OnClickBtnNext(); });
  if (engine::Button* b = btnPrev.get()) b->onClick.AddListener([this] { OnClickBtnPrev(); });
}

void UiCastle::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  // Show also handles hiding, so the refresh runs only if the base class reports the screen as
  // shown.
  if (IsShow()) Init();
}

void UiCastle::Init() {
  brothelManager = BrothelManager::Instance();
  PlayerDataManager* store = PlayerDataManager::Instance();
  const int current = store ? store->GetCurrentTower() : 0;
  if (engine::Text* t = txtCastle.get()) t->SetText("城堡 " + std::to_string(current + 1));
  const bool towersOpen = store && store->GetUnlockTower(1);
  BrothelManager* m = brothelManager.get();
  const int towers = m ? static_cast<int>(m->ListBrothelTower().size()) : 0;
  // The index counts from 0. With 3 towers and current 2, next is disabled because 3 < 3 is false,
  // while previous stays enabled. Without a manager the tower count is 0, which disables next.
  ShowButton(btnNext, towersOpen, current + 1 < towers);
  ShowButton(btnPrev, towersOpen, current > 0);
}

void UiCastle::PlayFxConfetti() {
  if (engine::GameObject* fx = fxConfetti.get()) {
    fx->SetActive(false);  // played again from the start
    fx->SetActive(true);
  }
}

void UiCastle::SwitchTower(int step) {
  BrothelManager* m = brothelManager.get();
  if (!m) return;
  const int towers = static_cast<int>(m->ListBrothelTower().size());
  const int next = m->CurrentTowerIndex() + step;
  // Rejects a step past either end before any state changes, which also keeps the list access
  // below in range.
  if (next < 0 || next >= towers) return;
  // The old index must be saved before the current one is overwritten, or both would name the new
  // tower.
  m->SetPreviousTowerIndex(m->CurrentTowerIndex());
  m->SetCurrentTowerIndex(next);
  // Must come before Init, which reads the tower from the store; otherwise the title and arrows
  // would still describe the tower just left.
  if (PlayerDataManager* store = PlayerDataManager::Instance()) store->SetCurrentTower(next);
  Init();
  m->InitAfterSwitchTower(m->ListBrothelTower()[next].get());
  m->MoveCamToTower();
}

void UiCastle::OnClickBtnNext() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
  SwitchTower(1);
}

void UiCastle::OnClickBtnPrev() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
  SwitchTower(-1);
}

// Leaving ends any tutorial still running: its hint is hidden and the same store call is made as
// when a girl or the hero is placed.
void UiCastle::OnClickBtnBack() {
  if (!IsShow()) return;  // already on the way out
  // The base version is named explicitly. This class's own OnBackPressed calls this handler, so an
  // unqualified call would recurse.
  UICanvas::OnBackPressed();
  PlayerDataManager* store = PlayerDataManager::Instance();
  BrothelManager* m = brothelManager.get();
  IBrothelHints* hints = m ? m->Hints() : nullptr;
  if (store && store->GetFirstTimeBrothel()) {
    if (hints) hints->TurnOffTutBrothel();
    store->SetFirstTimeBrothel();
  }
  if (store && store->GetFirstTimeBrothelPlayerTut()) {
    if (hints) hints->TurnOffTutBrothelPlayer();
    store->SetFirstTimeBrothelPlayerTut();
  }
  if (SoundManager* s = SoundManager::Instance()) {
    s->PlaySoundButton();
    s->StopSound(SoundManager::GameSound::BrothelLoop);
  }
  GameManager* gm = GameManager::Instance();
  // The scene change needs both the game manager and its transition; if either is absent the
  // screen closes and nothing is loaded.
  if (LevelTransition* t = gm ? gm->LevelTransition() : nullptr) t->LoadScene(false);
}
