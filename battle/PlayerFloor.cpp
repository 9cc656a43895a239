/*
 * Manages the single reward a floor of the hero's tower can hold, and the floor's bursting.
 * SpawnRewards places a buff and remembers it; OnBlockEnter triggers it and forgets it, which
 * leaves room for another. CheckPrincess reads the enemy tower to hold rewards back once only the
 * level's goal is left. The level state comes from LobbyManager, and a missing manager is
 * tolerated throughout.
 */
#include "battle/PlayerFloor.h"

#include <string>

#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "battle/SummitMeshes.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"

namespace {
// Display levels from which rewards appear: always at the first, by chance after it.
constexpr int kFirstRewardLevel = 4;
constexpr float kRewardChance = 0.8f;  // a draw at or above this places one

bool Holds(const Floor* floor, InteractableType type) {
  for (const Interactable& record : floor->Interactables())
    if (record.type == type) return true;
  return false;
}
}  // namespace

engine::Transform* PlayerFloor::CalculatePlayerSpawnPos() { return SpawnTransform(); }

engine::Transform* PlayerFloor::SpawnTransform() const {
  return spawnTransform ? spawnTransform->transform() : nullptr;
}

engine::Transform* PlayerFloor::RewardSpawnTransform() const {
  return rewardSpawnTransform ? rewardSpawnTransform->transform() : nullptr;
}

// The raw interface pointer is handed out only while the Ref to its owner still holds, so a reward
// destroyed elsewhere reads as null instead of dangling.
IInteractable* PlayerFloor::Interactable() const {
  return interactableOwner ? interactable : nullptr;
}

void PlayerFloor::SetInteractable(IInteractable* value) {
  interactable = value;
  // The cast finds the component behind the interface so that its lifetime can be followed; a null
  // value gives a null owner and so empties the slot.
  interactableOwner = dynamic_cast<engine::Component*>(value);
}

void PlayerFloor::OnBlockEnter() {
  IInteractable* reward = Interactable();
  if (!reward) return;
  reward->TriggerAnim();
  // Forgetting the reward makes a second entry return early, so one reward is triggered once.
  SetInteractable(nullptr);
  isSpawned = false;
}

bool PlayerFloor::CheckPrincess() {
  LobbyManager* lm = LobbyManager::instance();
  Tower* tower = lm ? lm->CurrentTower() : nullptr;
  bool last = true;  // with no enemy tower left only the boss remains
  if (tower) {
    last = false;
    // Two or more floors always give false. A single floor is enough in the default case, but the
    // treasure and princess modes also need a matching record on it.
    if (tower->listFloors.size() == 1) {
      const Floor* floor = tower->listFloors.front().get();
      switch (lm->GameplayType()) {
        case GameplayType::TREASURE:
          last = floor && Holds(floor, InteractableType::TREASURE);
          break;
        case GameplayType::PRINCESS:
          last = floor && Holds(floor, InteractableType::PRINCESS);
          break;
        default:
          last = true;
          break;
      }
    }
  }
  engine::Debug::Log(std::string("CHECK PRINCESS ") + (last ? "true" : "false"));
  return last;
}

void PlayerFloor::SpawnRewards() {
  LobbyManager* lm = LobbyManager::instance();
  // A reward still waiting on the floor is kept, so repeated calls do not stack a second one on
  // it.
  if (!lm || lm->GameplayType() == GameplayType::BONUS || Interactable()) return;
  if (CheckPrincess()) return;

  const float v = engine::Random::value();
  const int displayLevel = lm->DisplayLevel();
  if (displayLevel < kFirstRewardLevel) return;
  // Level 3 has already returned above and level 4 skips this test. At level 7 a draw of 0.5
  // places nothing, while 0.85 goes on to place a buff.
  if (displayLevel > kFirstRewardLevel && v < kRewardChance) return;

  const std::vector<std::string>& buffs = lm->ListBuffPrefabs();
  engine::Transform* at = RewardSpawnTransform();
  if (buffs.empty() || !at) return;
  const std::string& name = buffs[engine::Random::Range(0, static_cast<int>(buffs.size()))];
  engine::GameObject* go = engine::ObjectPool::Instance().Spawn(name, at->position(),
                                                                glm::quat(1, 0, 0, 0), transform());
  if (!go) return;
  if (auto* buff = go->GetComponentInChildren<IInteractable>(true)) {
    const ::PlayerController* hero = lm->PlayerController();
    const int power = hero ? hero->CurrentPower() : 0;
    buff->SetParentFloor(nullptr);
    buff->SetArithmeticOperator(MathOperator::ADD);
    buff->SetInteractableType(InteractableType::BUFF);
    // The bonus grows with the hero's power at the moment of spawning, by integer division. The
    // upper bound is exclusive, hence the + 1: a power of 60 draws from 10 to 15.
    buff->SetPower(engine::Random::Range(power / 6, power / 4 + 1));
    SetInteractable(buff);
  }
  isSpawned = true;
  if (Tower_Player* tower = lm->CurrentTowerPlayer()) tower->SetIsSpawned(true);
}

void PlayerFloor::ExplodeMeshes() {
  // Template player floors have no parts; only converted enemy floors burst.
  auto part = [this](int i) -> engine::GameObject* {
    // Both a short list and an empty entry give null, so the loops below can use fixed indices on
    // any floor.
    return i < static_cast<int>(listMesh.size()) ? listMesh[i].get() : nullptr;
  };
  for (int i : {0, 1})
    if (engine::GameObject* go = part(i)) go->SetActive(false);
  const glm::vec3 centre = transform()->position() + glm::vec3(0, Floor::kHeight * 0.5f, 0);
  // The two groups get opposite directions: parts 4 to 8 receive the vector from themselves to the
  // floor's centre, parts 9 to 13 the vector from the centre out to themselves. The centre is half
  // a floor height above the floor's origin.
  for (int i = 4; i <= 8; ++i)
    if (engine::GameObject* go = part(i))
      SummitMeshes::BlowAway(go, centre - go->transform()->position());
  for (int i = 9; i <= 13; ++i)
    if (engine::GameObject* go = part(i))
      SummitMeshes::BlowAway(go, go->transform()->position() - centre);

  LobbyManager* lm = LobbyManager::instance();
  Tower_Player* tower = lm ? lm->CurrentTowerPlayer() : nullptr;
  engine::GameObject* summit = tower ? tower->Summit() : nullptr;
  // The blast reaches the summit only if the manager, the tower, its summit and the component all
  // exist; otherwise just this floor bursts.
  if (auto* meshes = summit ? summit->GetComponent<SummitMeshes>() : nullptr)
    meshes->Explode(transform()->position());
}
