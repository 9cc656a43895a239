#pragma once

namespace engine {
class Transform;
}

// What both kinds of floor (the enemy `Floor` and the hero's `PlayerFloor`) offer the hero.
class IFloor {
 public:
  virtual ~IFloor() = default;

  // Where the hero stands on this floor; null when there is no such spot.
  virtual engine::Transform* CalculatePlayerSpawnPos() = 0;
  // The hero has landed here.
  virtual void OnBlockEnter() = 0;
  // The hero has left.
  virtual void OnBlockExit() = 0;
};
