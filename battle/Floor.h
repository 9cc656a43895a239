#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "battle/IFloor.h"
#include "battle/Interactable.h"
#include "battle/Position.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

class IInteractable;
class Tower;
struct InteractableSpawner;
namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

// One floor of an enemy tower: the interactables standing on it in its spawn slots, the
// highlight the hero's drag turns on, and the lock a key opens. Emptied floors leave their
// tower, or become player floors.
class Floor : public engine::Component, public IFloor {
 public:
  // Floors are this high, which is also the spacing of floors in a tower.
  static constexpr float kHeight = 4.5f;
  // The mesh part that is the floor's top piece.
  static constexpr int kTopPiece = 3;

  // Scene data of the floor template.
  std::vector<Position> listSpawnPos;  // left to right
  std::vector<engine::Ref<engine::GameObject>> listMesh;
  engine::Ref<engine::Renderer> selectSprite;
  engine::Ref<engine::Renderer> selectSpriteOutline;
  glm::vec4 targetColor{1.0f};
  glm::vec4 targetColorOutline{1.0f};
  engine::Ref<engine::GameObject> theLock;
  engine::Ref<engine::GameObject> lockDown;
  engine::Ref<engine::GameObject> lockUp;
  engine::Ref<engine::GameObject> lockGateLeft;
  engine::Ref<engine::GameObject> lockGateRight;

  void Start() override;

  // Spawns the interactables of the list in their slots; an empty list leaves the floor as it
  // is. The top piece shows only when `topActive`.
  void Init(const std::vector<InteractableSpawner>& list, bool topActive);

  // Two slots left of the first occupied one when the floor's only interactable is an enemy
  // (the finishing move), else one; null on an empty floor.
  engine::Transform* CalculatePlayerSpawnPos() override;
  // The hero meets the floor's first interactable.
  void OnBlockEnter() override;
  // An emptied floor leaves its tower, and the player's tower grows.
  void OnBlockExit() override;

  void TurnOnSelectSprite();
  void TurnOffSelectSprite();
  void TurnOnOutline();
  void TurnOffOutline();

  // An interactable has gone: its slot is free and its tower forgets it.
  void RemoveFromList(IInteractable* interactable);
  void Lock();
  // Throws the lock off and swings the gates open; the floor counts as locked until they are.
  void Unlock();
  // Removes this behaviour; the floor's object stays.
  void Destroy();

  const std::vector<Interactable>& Interactables() const { return interactables; }
  std::vector<Position>& ListSpawnPos() { return listSpawnPos; }
  std::vector<engine::Ref<engine::GameObject>>& ListMesh() { return listMesh; }
  engine::Renderer* SelectSprite() const { return selectSprite.get(); }
  Tower* ParentTower() const { return parentTower.get(); }
  void SetParentTower(Tower* tower);
  bool IsLock() const { return isLock; }

 private:
  // Shows or hides a highlight sprite; its pulse only runs while it shows.
  void Show(const engine::Ref<engine::Renderer>& sprite, engine::Tween& pulse, bool shown);

  std::vector<Interactable> interactables;
  engine::Ref<Tower> parentTower;
  bool isLock = false;
  engine::Tween selectPulse;
  engine::Tween outlinePulse;
  double pulseStart = 0.0;  // game time the pulses started
};
