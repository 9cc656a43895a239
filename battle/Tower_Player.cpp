/*
 * Builds the hero's tower and makes it grow from below. Init places the first floor, and the
 * summit if there is one, and records where each rests; SpawnFloor adds one place on top, moves
 * everything up by one and puts a new floor at the bottom. The floor and position lists both run
 * bottom first, which is what lets a floor's index give its next place.
 */
#include "battle/Tower_Player.h"

#include "battle/LobbyManager.h"
#include "battle/PlayerFloor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kFloorHeight = LobbyManager::kFloorHeight;
constexpr float kGrowTime = 0.25f;
const glm::quat kNoRotation(1, 0, 0, 0);
}  // namespace

void Tower_Player::Awake() {
  if (LobbyManager* lm = LobbyManager::instance()) floorPrefab = lm->PlayerFloorPrefab();
}

// The parameter hides the member of the same name: this first floor uses the template passed in,
// while SpawnFloor uses the member that Awake fills.
engine::Transform* Tower_Player::Init(const std::string& floorPrefab,
                                      const std::string& summitPrefab) {
  const glm::vec3 base = transform()->position();
  engine::GameObject* floor =
      engine::Prefabs::Instantiate(floorPrefab, base, kNoRotation, transform());
  listFloors.clear();
  listSpawnPos.clear();
  if (floor) listFloors.emplace_back(floor);
  listSpawnPos.push_back(base);
  if (!summitPrefab.empty()) {
    const glm::vec3 top = base + glm::vec3(0, kFloorHeight, 0);
    summit = engine::Prefabs::Instantiate(summitPrefab, top, kNoRotation, transform());
    listSpawnPos.push_back(top);
  }
  PlayerFloor* playerFloor = floor ? floor->GetComponent<PlayerFloor>() : nullptr;
  if (floor && !playerFloor)
    engine::Debug::LogError("Template \"" + floorPrefab + "\" has no PlayerFloor behaviour");
  return playerFloor ? playerFloor->SpawnTransform() : nullptr;
}

// The empty summit name makes the other overload skip the summit and its extra position.
engine::Transform* Tower_Player::Init(const std::string& floorPrefab) {
  return Init(floorPrefab, std::string());
}

void Tower_Player::SpawnFloor() {
  // Without an earlier Init the tower's own position serves as the base.
  if (listSpawnPos.empty()) listSpawnPos.push_back(transform()->position());
  listSpawnPos.push_back(listSpawnPos.back() + glm::vec3(0, kFloorHeight, 0));
  engine::GameObject* fresh =
      engine::Prefabs::Instantiate(floorPrefab, listSpawnPos.front(), kNoRotation, transform());

  // The summit goes to the place just added. For a base b and floor height h, one floor and a
  // summit at b and b + h become the new floor at b, the old one at b + h and the summit at b +
  // 2h.
  if (engine::GameObject* top = summit.get())
    engine::Tweens::Move(top->transform(), listSpawnPos.back(), kGrowTime)
        .SetEase(engine::Ease::Linear);
  // Runs before the new floor is inserted, so i is still the old index and i + 1 the place above.
  // Inserting first would send the new floor up as well.
  for (size_t i = 0; i < listFloors.size() && i + 1 < listSpawnPos.size(); ++i)
    if (engine::GameObject* floor = listFloors[i].get())
      engine::Tweens::Move(floor->transform(), listSpawnPos[i + 1], kGrowTime)
          .SetEase(engine::Ease::Linear);
  if (fresh) listFloors.insert(listFloors.begin(), engine::Ref<engine::GameObject>(fresh));

  const int count = static_cast<int>(listFloors.size());
  // SetIsSpawned(true) stops the rewards but not the growth. Two floors are the minimum because
  // with one the step to the next index below would lead back to the same floor.
  if (isSpawned || count < 2) return;
  int index = engine::Random::Range(0, count);
  // Never twice in a row on the same floor.
  if (index == lastIndex) index = (index + 1) % count;
  lastIndex = index;
  engine::GameObject* chosen = listFloors[index].get();
  if (PlayerFloor* playerFloor = chosen ? chosen->GetComponent<PlayerFloor>() : nullptr)
    playerFloor->SpawnRewards();
}
