#pragma once

#include <vector>

#include "battle/BattleTypes.h"
#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/LevelManager.h"

// Stand-ins the battle scene tests put in place of real interactables and of the game.

// Stands on a floor where a real interactable would, keeps the properties the floor gives it
// and only counts what is asked of it.
struct CountingInteractable : engine::Component, IInteractable {
  int power = 0;
  MathOperator op = MathOperator::ADD;
  ::InteractableType type = ::InteractableType::ENEMY;
  engine::Ref<::Floor> floor;
  int met = 0;
  int ragdolls = 0;

  int Power() const override { return power; }
  void SetPower(int value) override { power = value; }
  ::Floor* ParentFloor() const override { return floor.get(); }
  void SetParentFloor(::Floor* value) override { floor = value; }
  engine::Animator* Anim() const override { return nullptr; }
  void SetAnim(engine::Animator*) override {}
  MathOperator ArithmeticOperator() const override { return op; }
  void SetArithmeticOperator(MathOperator value) override { op = value; }
  ::InteractableType InteractableType() const override { return type; }
  void SetInteractableType(::InteractableType value) override { type = value; }
  void DoMath() override {}
  void TriggerAnim() override { ++met; }
  void TriggerPlayerAnim() override {}
  void TriggerEnemyAnim() override {}
  void TriggerAnimDamage() override {}
  void TriggerRagdoll() override { ++ragdolls; }
};

// Records what the level manager asks of the game.
struct RecordingLevelHost : ILevelHost {
  int registrations = 0;
  std::vector<LevelResult> endings;
  void RegisterLevelManager(LevelManager*) override { ++registrations; }
  void DelayedEndgame(LevelResult result, float) override { endings.push_back(result); }
};

// The main camera a level scene renders and takes its drags through.
inline engine::Camera* CreateMainCamera() {
  engine::GameObject* view = engine::GameObject::Create("Main Camera");
  view->SetTag("MainCamera");
  return view->AddComponent<engine::Camera>();
}
