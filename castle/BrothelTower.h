/*
 * Holds the scene references of one tower and hands them out to the code that moves people and
 * coins. Customer::GoHome takes its path from the ground, top and exit points, and
 * Customer::SpawnCoin picks a coin's starting point by the room's index.
 */
#pragma once

#include <vector>

#include "castle/BrothelRoomData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class BrothelRoom;
namespace engine {
class Transform;
}

// One castle tower: its rooms (a room's index is its FloorID) and the spots where people wait,
// walk off and fall.
class BrothelTower : public engine::Component {
 public:
  // Scene data.
  std::vector<engine::Ref<BrothelRoom>> listBrothelRoom;
  std::vector<engine::Ref<engine::Transform>> originGirlSpawn;      // 5 used
  // Customer::GoHome takes the landing height and depth from entry 3, and skips the fall and walk
  // if the list has fewer than 4 entries.
  std::vector<engine::Ref<engine::Transform>> originCustomerSpawn;  // [3] is the ground line
  engine::Ref<engine::Transform> originPlayerSpawn;
  engine::Ref<engine::Transform> disappearTransform;
  // Sets the fall speed: a drop from this height to the ground line takes one second.
  engine::Ref<engine::Transform> topTransform;
  // Rooms 1, 4 and 7 use entry 0, rooms 3, 6 and 9 entry 2, and the others entry 1.
  std::vector<engine::Ref<engine::Transform>> customerCoinTransform;  // 3

  void FirstTimeInit(const std::vector<BrothelRoomInfo>& listBrothelRoomInfo, int towerId);
  void Init(int towerId);

  const std::vector<engine::Ref<BrothelRoom>>& ListBrothelRoom() const { return listBrothelRoom; }
  const std::vector<engine::Ref<engine::Transform>>& OriginGirlSpawn() const {
    return originGirlSpawn;
  }
  const std::vector<engine::Ref<engine::Transform>>& OriginCustomerSpawn() const {
    return originCustomerSpawn;
  }
  engine::Transform* OriginPlayerSpawn() const { return originPlayerSpawn.get(); }
  engine::Transform* DisappearTransform() const { return disappearTransform.get(); }
  engine::Transform* TopTransform() const { return topTransform.get(); }
  const std::vector<engine::Ref<engine::Transform>>& CustomerCoinTransform() const {
    return customerCoinTransform;
  }
  int TowerId() const { return towerId_; }

 private:
  int towerId_ = 0;
};
