#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Floor;
class IInteractable;
class LobbyManager;
struct D_Tower;
namespace engine {
class GameObject;
}

// An enemy tower: its floors bottom first, where each one rests, and every interactable still
// standing on any of them.
class Tower : public engine::Component {
 public:
  void Awake() override;

  // Horizontal levels: floors stacked 4.5 apart from the tower's foot, a summit on top.
  void Init(const D_Tower& towerData, const std::string& floorPrefab);
  // Vertical levels: floors side by side at the tower's height (the top tower has one floor and
  // the summit).
  void InitVertical(const D_Tower& towerData, const std::string& floorPrefab);
  // An emptied floor leaves a horizontal tower; the floors above it and the summit come down.
  void RemoveFromList(Floor* floor);
  // Removes this behaviour; the object and its floors stay.
  void Destroy();

  std::vector<engine::Ref<Floor>>& ListFloors() { return listFloors; }
  std::vector<glm::vec3>& ListFloorPos() { return listFloorPos; }
  std::vector<IInteractable*>& ListInteractables() { return listInteractables; }
  engine::GameObject* Summit() const { return summit.get(); }

  std::vector<engine::Ref<Floor>> listFloors;
  std::vector<glm::vec3> listFloorPos;  // horizontal towers: one more, for the summit
  std::vector<IInteractable*> listInteractables;
  engine::Ref<engine::GameObject> summit;

 private:
  Floor* BuildFloor(const std::string& floorPrefab, glm::vec3 position);
  // Locks the floor at lockPos, then lets every key of the tower find it.
  void ApplyLock(int lockPos);

  engine::Ref<LobbyManager> lobbyManager;
};
