/*
 * Runs a level while it is being played: tower progress, the hints of the first two levels, the
 * win check and the camera. OnEnter looks up the objects that the per-frame methods share, and
 * those methods return early when one they need is missing. OnUpdate settles the game;
 * OnLateUpdate eases the camera toward a point between the player and the current tower or, on
 * horizontal levels with no towers left, the boss. isEndgame keeps the boss fight from being
 * started twice in one stay in the state.
 */
#include "core/flow/InGameAction.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/BossController.h"
#include "battle/IInteractable.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "core/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "progress/ILevelInfo.h"
#include "services/SoundManager.h"
#include "ui/UiIngame.h"
#include "ui/UiTutorial.h"
#include "ui/framework/UiController.h"
#include "util/CameraController.h"

namespace {
// A vertical level that starts with this many towers is framed whole; the camera stays put.
constexpr int kVerticalFramedTowers = 3;
// Vertical levels are viewed a little wider than their level data says.
constexpr float kVerticalExtraSize = 3.0f;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
glm::vec3 Midpoint(glm::vec3 a, glm::vec3 b) { return a + (b - a) * 0.5f; }

// No current tower counts as 0 items, which matches none of the hint conditions.
int ItemCount(const LobbyManager& lm) {
  const Tower* tower = lm.CurrentTower();
  return tower ? static_cast<int>(tower->listInteractables.size()) : 0;
}

bool Shown(const engine::Ref<engine::GameObject>& hint) {
  const engine::GameObject* go = hint.get();
  return go && go->activeSelf();
}
}  // namespace

void InGameAction::OnEnter() {
  LunaroFSMAction::OnEnter();
  ::GameManager* gm = GameManager();
  CameraController* holder = gm ? gm->MainCamera() : nullptr;
  camera = holder ? holder->Camera() : nullptr;
  lobbyManager = LobbyManager::instance();
  UiController* ui = gm ? gm->UiController() : nullptr;
  uiTutorial = ui ? ui->UiTutorial() : nullptr;
  if (LobbyManager* lm = lobbyManager.get())
    if (PlayerController* hero = lm->PlayerController()) hero->SetIsIngame(true);
  isEndgame = false;
}

void InGameAction::OnUpdate() {
  LobbyManager* lm = lobbyManager.get();
  if (!lm) return;
  // Goes first, so the hints and the win check below work with the tower as it stands after this
  // step.
  lm->AdvanceTower();
  const int displayLevel = lm->DisplayLevel();
  if (displayLevel == 1 || displayLevel == 2) UpdateTutorial(*lm, displayLevel);
  CheckEnemiesWin(*lm);
}

void InGameAction::UpdateTutorial(LobbyManager& lm, int displayLevel) {
  UiTutorial* tutorial = uiTutorial.get();
  const PlayerController* hero = lm.PlayerController();
  if (!tutorial || !hero) return;
  const bool dragging = hero->IsDragging();
  const int items = ItemCount(lm);
  const int towers = static_cast<int>(lm.ListTower().size());
  const bool tut1 = Shown(tutorial->tut1);
  const bool tut2 = Shown(tutorial->tut2);

  bool firstHint = false;
  bool secondHint = false;
  // Level 1 gives the first hint with two or more items in the tower and the second with one left.
  // Level 2 gives the first while several towers stand and again at one tower with 3 items, then
  // the second at 2 items. A drag blocks both.
  if (displayLevel == 1) {
    firstHint = !tut1 && items > 1 && !dragging;
    secondHint = !tut2 && items == 1 && !dragging;
  } else {
    firstHint = (!tut1 && towers > 1 && items > 1 && !dragging) ||
                (!tut2 && towers == 1 && items == 3 && !dragging);
    secondHint = !tut2 && towers == 1 && items == 2 && !dragging;
  }
  if (firstHint) {
    tutorial->TurnOnTut1();
    return;
  }
  if (dragging) {
    if (tut1) tutorial->TurnOffTut1();
    if (tut2) tutorial->TurnOffTut2();
  }
  if (secondHint) tutorial->TurnOnTut2();
}

void InGameAction::CheckEnemiesWin(LobbyManager& lm) {
  // Only enemies hold up the win: one last tower with an ENEMY in it returns below, the same tower
  // with only other items goes on. No current tower also counts as cleared.
  if (lm.GameplayType() != GameplayType::ENEMIES || lm.ListTower().size() > 1) return;
  if (const Tower* tower = lm.CurrentTower())
    for (const IInteractable* item : tower->listInteractables)
      if (item->InteractableType() == InteractableType::ENEMY) return;
  // Repeats every frame until the state changes; the level manager ends the level once.
  lm.Endgame(LevelResult::Win);
}

void InGameAction::OnLateUpdate() {
  LobbyManager* lm = lobbyManager.get();
  // The lobby manager's camera stands in when the one found on entry is missing.
  engine::Camera* cam = camera ? camera.get() : (lm ? lm->Camera() : nullptr);
  if (!lm || !cam) return;
  const float dt = engine::Time::deltaTime();
  if (lm->TowerType() == TowerType::HORIZONTAL)
    FollowHorizontal(*lm, *cam, dt);
  else
    FollowVertical(*lm, *cam, dt);
}

void InGameAction::FollowHorizontal(LobbyManager& lm, engine::Camera& cam, float dt) {
  const Tower_Player* playerTower = lm.CurrentTowerPlayer();
  if (!playerTower) return;
  const glm::vec3 player = playerTower->transform()->position();
  // With a factor of 5 and a 0.02 s frame, t is 0.1: a size of 10 heading for 15 becomes 10.5.
  const float t = lm.LerpFactor() * dt;
  BossController* boss = lm.Boss();
  if (!boss || !lm.ListTower().empty()) {
    const Tower* tower = lm.CurrentTower();
    // Without a current tower the midpoint collapses onto the player.
    const glm::vec3 current = tower ? tower->transform()->position() : player;
    targetPos = player + (current - player) * 0.5f + lm.CameraOffset();
    cam.SetOrthographicSize(Lerp(cam.orthographicSize(), lm.LevelManagerData().orthoSizeNormal, t));
  } else {
    glm::vec3 offset = lm.CameraOffset();
    offset.x = kBossViewOffsetX;
    targetPos = Midpoint(player, boss->transform()->position()) + offset;
    const float bossSize = lm.LevelManagerData().orthoSizeBoss;
    cam.SetOrthographicSize(Lerp(cam.orthographicSize(), bossSize, t));
    // Easing closes only part of the gap while t is below 1, so the size is compared within a
    // tolerance rather than for equality. The flag is set before the call, so EnterBossFight runs
    // once per entry.
    if (!isEndgame && std::fabs(cam.orthographicSize() - bossSize) < kBossZoomTolerance) {
      isEndgame = true;
      boss->EnterBossFight();
    }
  }
  engine::Transform* view = cam.transform();
  view->SetPosition(Lerp(view->position(), targetPos, t));
}

void InGameAction::FollowVertical(LobbyManager& lm, engine::Camera& cam, float dt) {
  if (lm.OriginListTowerCount() == kVerticalFramedTowers) return;
  const Tower_Player* playerTower = lm.CurrentTowerPlayer();
  const Tower* tower = lm.CurrentTower();
  // Unlike the horizontal follow, a missing current tower leaves the camera where it is.
  if (!playerTower || !tower) return;
  const float t = lm.LerpFactor() * dt;
  targetPos = Midpoint(playerTower->transform()->position(), tower->transform()->position()) +
              lm.CameraOffset();
  cam.SetOrthographicSize(
      Lerp(cam.orthographicSize(), lm.LevelManagerData().orthoSizeNormal + kVerticalExtraSize, t));
  engine::Transform* view = cam.transform();
  view->SetPosition(Lerp(view->position(), targetPos, t));
}

void InGameAction::OnExit() {
  LunaroFSMAction::OnExit();
  ::GameManager* gm = GameManager();
  UiController* ui = gm ? gm->UiController() : nullptr;
  if (UiIngame* screen = ui ? ui->UiIngame() : nullptr) screen->Show(false, true);
  if (SoundManager* sound = SoundManager::Instance()) {
    // A sound failure is caught here so the hero's in-game flag below is still cleared.
    try {
      sound->StopSound(SoundManager::GameSound::IGM);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("InGameAction: ") + e.what());
    }
  }
  if (LobbyManager* lm = lobbyManager.get())
    if (PlayerController* hero = lm->PlayerController()) hero->SetIsIngame(false);
}
