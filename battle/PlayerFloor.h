#pragma once

#include <vector>

#include "battle/IFloor.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class IInteractable;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A floor of the hero's tower: where the hero stands between fights, and where a reward buff
// may be placed.
class PlayerFloor : public engine::Component, public IFloor {
 public:
  // Scene data (or the slots of the enemy floor this one was made from).
  engine::Ref<engine::GameObject> spawnTransform;
  engine::Ref<engine::GameObject> rewardSpawnTransform;
  std::vector<engine::Ref<engine::GameObject>> listMesh;  // only converted enemy floors have parts

  engine::Transform* CalculatePlayerSpawnPos() override;
  // The hero meets the reward standing here, if any.
  void OnBlockEnter() override;
  void OnBlockExit() override {}

  // Maybe places a reward buff here (by level kind, the enemy side's progress and the display
  // level).
  void SpawnRewards();
  // The floor bursts apart (the hero's giant growth), and the summit with it.
  void ExplodeMeshes();

  engine::Transform* SpawnTransform() const;
  engine::Transform* RewardSpawnTransform() const;
  IInteractable* Interactable() const;
  void SetInteractable(IInteractable* value);
  bool IsSpawned() const { return isSpawned; }
  void SetIsSpawned(bool value) { isSpawned = value; }
  std::vector<engine::Ref<engine::GameObject>>& ListMesh() { return listMesh; }

  // Whether the enemy side is at its last floor, where no reward is placed.
  static bool CheckPrincess();

 private:
  IInteractable* interactable = nullptr;
  engine::Ref<engine::Component> interactableOwner;
  bool isSpawned = false;
};
