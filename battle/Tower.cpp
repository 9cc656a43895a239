/*
 * Builds an enemy tower from its level data and keeps its lists in step as floors are cleared.
 * Init stacks floors upwards and InitVertical sets them side by side; both create them through
 * BuildFloor, record resting places in listFloorPos and finish with ApplyLock, which needs the
 * filled floor list. RemoveFromList later uses those recorded places as the targets for the floors
 * that drop.
 */
#include "battle/Tower.h"

#include <algorithm>

#include "battle/BattleRules.h"
#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "battle/LevelData.h"
#include "battle/LobbyManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kShrinkTime = 0.25f;
const glm::quat kNoRotation(1, 0, 0, 0);
}  // namespace

void Tower::Awake() { lobbyManager = LobbyManager::instance(); }

// Returns null when the template can't be instantiated or has no Floor; the second case is logged.
// The callers run Floor::Init on the result, so a floor already has its parent tower by then.
Floor* Tower::BuildFloor(const std::string& floorPrefab, glm::vec3 position) {
  engine::GameObject* go =
      engine::Prefabs::Instantiate(floorPrefab, position, kNoRotation, transform());
  Floor* floor = go ? go->GetComponent<Floor>() : nullptr;
  if (go && !floor)
    engine::Debug::LogError("Template \"" + floorPrefab + "\" has no Floor behaviour");
  if (floor) floor->SetParentTower(this);
  return floor;
}

void Tower::Init(const D_Tower& towerData, const std::string& floorPrefab) {
  // Covers a call made before Awake, or an Awake that ran before the manager existed.
  if (!lobbyManager) lobbyManager = LobbyManager::instance();
  const glm::vec3 base = transform()->position();
  int i = 0;
  for (const auto& [key, spawners] : towerData.dictionary) {
    // Floor i rests i heights above the foot: with a height of 4.5, the third floor (i = 2) is 9
    // above it.
    const glm::vec3 at = base + glm::vec3(0, Floor::kHeight * static_cast<float>(i), 0);
    listFloorPos.push_back(at);
    if (Floor* floor = BuildFloor(floorPrefab, at)) {
      floor->Init(spawners, false);
      listFloors.emplace_back(floor);
    }
    ++i;
  }
  // After the loop i equals the number of entries, so this is the place just above the last floor.
  // It is recorded even without a summit, and RemoveFromList relies on this extra entry.
  const glm::vec3 top = base + glm::vec3(0, Floor::kHeight * static_cast<float>(i), 0);
  listFloorPos.push_back(top);
  LobbyManager* lm = lobbyManager.get();
  if (lm && !lm->SummitPrefab().empty())
    summit = engine::Prefabs::Instantiate(lm->SummitPrefab(), top, kNoRotation, transform());
  ApplyLock(towerData.LockPos);
}

void Tower::InitVertical(const D_Tower& towerData, const std::string& floorPrefab) {
  if (!lobbyManager) lobbyManager = LobbyManager::instance();
  LobbyManager* lm = lobbyManager.get();
  const glm::vec3 base = transform()->position();
  // Compares addresses, not contents: the caller must pass the element of ListTowerData itself,
  // because a copy would never count as the top tower.
  const bool topTower =
      lm && !lm->ListTowerData().empty() && &towerData == &lm->ListTowerData().back();
  const float o = lm ? lm->VerticalOffsetX() : 2.55f;

  // Gives the dictionary's entries a position number, as FloorListOrder works with indices. The
  // pointers refer into towerData and are used only during this call.
  std::vector<const std::vector<InteractableSpawner>*> byKey;
  for (const auto& [key, spawners] : towerData.dictionary) byKey.push_back(&spawners);
  const int n = static_cast<int>(byKey.size());

  if (topTower) {
    if (n > 0) {
      listFloorPos.push_back(base);
      if (Floor* floor = BuildFloor(floorPrefab, base)) {
        floor->Init(*byKey.front(), false);
        listFloors.emplace_back(floor);
      }
    }
    if (!lm->SummitPrefab().empty())
      summit = engine::Prefabs::Instantiate(lm->SummitPrefab(),
                                            base + glm::vec3(0, lm->VerticalOffsetY(), 0),
                                            kNoRotation, transform());
  } else {
    // Symmetric about the tower: even counts at ±o, ±3o, …; odd counts at 0, ±2o, ±4o, ….
    const bool even = n % 2 == 0;
    // k picks the spawners and the x offset, while the order of the loop sets the order of
    // listFloors. With o = 2.55, two floors stand at 2.55 (k = 0) and -2.55 (k = 1); three stand
    // at 0, -5.1 and 5.1 for k = 0, 1, 2.
    for (int k : BattleRules::FloorListOrder(TowerType::VERTICAL, n, false)) {
      float x = 0.0f;
      if (k % 2 == 0)
        x = o * static_cast<float>(even ? k + 1 : k);
      else
        x = -o * static_cast<float>(even ? k : k + 1);
      const glm::vec3 at = base + glm::vec3(x, 0, 0);
      listFloorPos.push_back(at);
      if (Floor* floor = BuildFloor(floorPrefab, at)) {
        floor->Init(*byKey[k], true);
        listFloors.emplace_back(floor);
      }
    }
  }
  ApplyLock(towerData.LockPos);
}

void Tower::ApplyLock(int lockPos) {
  // -1 means that the tower has no locked floor. Other values index listFloors, so they follow
  // build order; one out of range is logged and locks nothing.
  if (lockPos == -1) return;
  if (lockPos < 0 || lockPos >= static_cast<int>(listFloors.size()) || !listFloors[lockPos]) {
    engine::Debug::LogError(gameObject()->name() + ": no floor " + std::to_string(lockPos) +
                            " to lock");
    return;
  }
  listFloors[lockPos]->Lock();
  // Loops over a copy, so the calls below may change listInteractables without breaking the
  // iteration. The floor is locked first because the keys look for a locked floor.
  const std::vector<IInteractable*> all = listInteractables;
  for (IInteractable* interactable : all)
    if (interactable->InteractableType() == InteractableType::KEYS) interactable->TriggerRagdoll();
}

void Tower::RemoveFromList(Floor* floor) {
  LobbyManager* lm = lobbyManager.get();
  // The last floor stays, as do the floors of vertical and SLAPGIRL levels, where nothing is
  // stacked to come down.
  if (listFloors.size() <= 1) return;
  if (lm &&
      (lm->TowerType() == TowerType::VERTICAL || lm->GameplayType() == GameplayType::SLAPGIRL))
    return;
  auto it = std::find(listFloors.begin(), listFloors.end(), floor);
  if (it == listFloors.end()) return;
  const size_t index = static_cast<size_t>(it - listFloors.begin());

  floor->gameObject()->SetActive(false);
  // Each floor above takes the place one below its own. With floors at 0, 4.5 and 9 and the summit
  // at 13.5, removing the lowest sends the others to 0 and 4.5 and the summit to 9. This runs
  // before the erase, while indices still match the old places.
  for (size_t j = index + 1; j < listFloors.size() && j < listFloorPos.size(); ++j)
    if (Floor* above = listFloors[j].get())
      engine::Tweens::Move(above->transform(), listFloorPos[j - 1], kShrinkTime)
          .SetEase(engine::Ease::InQuad);
  if (engine::GameObject* top = summit.get(); top && listFloorPos.size() >= 2)
    engine::Tweens::Move(top->transform(), listFloorPos[listFloorPos.size() - 2], kShrinkTime)
        .SetEase(engine::Ease::InQuad);
  listFloors.erase(listFloors.begin() + static_cast<long>(index));
  // The highest place is dropped, not the removed floor's: the stack gets shorter from the top,
  // and the lower places are taken again.
  if (!listFloorPos.empty()) listFloorPos.pop_back();
}

void Tower::Destroy() { engine::Engine::Current().Destroy(this); }
