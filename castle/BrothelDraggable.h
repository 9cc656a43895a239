#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

class BrothelRoom;
namespace engine {
class Animator;
class Camera;
class GameObject;
class StickFigure;
class Transform;
}  // namespace engine

// What the castle's three draggable kinds (the hero, girls, customers) share: picked up by a
// press, following the pointer while held, finding the room under the pointer, and springing
// back to the spot they belong to.
class BrothelDraggable : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::StickFigure> figure;
  engine::LayerMask whatIsBlock;
  glm::vec3 offset{0.0f};
  float scaleFactor = 1.2f;

  static constexpr float kRayLength = 60.0f;
  static constexpr float kFollowRate = 60.0f;

  engine::Animator* Animator() const { return animator.get(); }
  engine::Transform* CurrentPos() const { return currentPos.get(); }
  void SetCurrentPos(engine::Transform* spot) { currentPos = spot; }
  bool IsHeld() const { return static_cast<bool>(selectedObject); }
  engine::GameObject* SelectedBlock() const { return selectedBlock.get(); }

  // Every room collider under the pointer (the layers of whatIsBlock), nearest first.
  std::vector<engine::RaycastHit> CastRayAll();

 protected:
  void Awake() override;
  // Takes hold: scaled up, the grab clip; what lay under the pointer before is forgotten.
  void Hold();
  // One drag frame's move toward the pointer.
  void FollowPointer();
  // Back to CurrentPos, scaled down, let go.
  void SetPositionAfterRelease();
  void Trigger(const char* name);
  void SetFloat(const char* name, float value);
  static BrothelRoom* RoomOf(engine::GameObject* go);

  engine::Ref<engine::Transform> currentPos;
  engine::Ref<engine::GameObject> selectedObject;
  engine::Ref<engine::GameObject> selectedBlock;
  engine::Ref<engine::Camera> mainCam;
};
