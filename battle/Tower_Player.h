#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The hero's own tower. It grows a floor at its base whenever the hero has emptied an enemy
// floor and moved on, and now and then a reward buff stands on one of its floors.
class Tower_Player : public engine::Component {
 public:
  void Awake() override;

  // Horizontal levels: the first floor and the summit above it. Returns the first floor's
  // spawn point (null when the floor template is unusable).
  engine::Transform* Init(const std::string& floorPrefab, const std::string& summitPrefab);
  // Vertical levels: the first floor only.
  engine::Transform* Init(const std::string& floorPrefab);
  // A new floor at the base; the others and the summit rise by one floor.
  void SpawnFloor();

  std::vector<glm::vec3>& ListSpawnPos() { return listSpawnPos; }
  std::vector<engine::Ref<engine::GameObject>>& ListFloors() { return listFloors; }
  engine::GameObject* Summit() const { return summit.get(); }
  void SetSummit(engine::GameObject* value) { summit = value; }
  bool IsSpawned() const { return isSpawned; }
  void SetIsSpawned(bool value) { isSpawned = value; }
  int LastIndex() const { return lastIndex; }

  // Resting positions of the floors, bottom first; one more than the floors with a summit.
  std::vector<glm::vec3> listSpawnPos;
  std::vector<engine::Ref<engine::GameObject>> listFloors;  // bottom first
  std::string floorPrefab;

 private:
  engine::Ref<engine::GameObject> summit;
  int lastIndex = -1;
  bool isSpawned = false;
};
