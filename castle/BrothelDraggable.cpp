/*
 * Gives the castle's draggable characters their grab, follow and release steps, and the ray that
 * finds what lies under the pointer. Hold marks the object as held and enlarges it, FollowPointer
 * moves it one frame at a time, and SetPositionAfterRelease shrinks it and puts it back on
 * currentPos. Hold and release must come in pairs, because one multiplies the scale by scaleFactor
 * and the other divides by it.
 */
#include "castle/BrothelDraggable.h"

#include <algorithm>

#include "castle/BrothelRoom.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ray.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Input.h"

void BrothelDraggable::Awake() { mainCam = engine::Camera::main(); }

std::vector<engine::RaycastHit> BrothelDraggable::CastRayAll() {
  engine::Camera* cam = mainCam.get();
  if (!cam) cam = engine::Camera::main();
  if (!cam) return {};
  glm::vec3 pointer = engine::Input::mousePosition();
  glm::vec3 nearPoint = cam->ScreenToWorldPoint({pointer.x, pointer.y, cam->nearClipPlane()});
  glm::vec3 farPoint = cam->ScreenToWorldPoint({pointer.x, pointer.y, cam->farClipPlane()});
  return engine::Physics::RaycastAll(engine::Ray(nearPoint, farPoint - nearPoint), kRayLength,
                                     whatIsBlock);
}

void BrothelDraggable::Hold() {
  selectedObject = gameObject();
  selectedBlock.reset();
  transform()->SetLocalScale(transform()->localScale() * scaleFactor);
  Trigger("isGrab");
}

void BrothelDraggable::FollowPointer() {
  engine::Camera* cam = mainCam.get();
  if (!cam) return;
  engine::Transform* t = transform();
  glm::vec3 pointer = engine::Input::mousePosition();
  float depth = cam->WorldToScreenPoint(t->position()).z;
  glm::vec3 world = cam->ScreenToWorldPoint(glm::vec3(pointer.x, pointer.y, depth));
  // Depth comes from offset.z alone, so a held character moves to that fixed z whatever depth it
  // was picked up at.
  glm::vec3 target(world.x + offset.x, world.y + offset.y, offset.z);
  // At 60 frames a second k is 1 and the character lands on the target; at 120 it covers half the
  // gap. The cap stops a slow frame from overshooting.
  float k = std::min(1.0f, kFollowRate * engine::Time::deltaTime());
  t->SetPosition(t->position() + (target - t->position()) * k);
}

void BrothelDraggable::SetPositionAfterRelease() {
  transform()->SetLocalScale(transform()->localScale() / scaleFactor);
  if (engine::Transform* spot = currentPos.get()) transform()->SetPosition(spot->position());
  selectedObject.reset();
  Trigger("isGrabRelease");
}

void BrothelDraggable::Trigger(const char* name) {
  if (engine::Animator* a = animator.get()) a->SetTrigger(name);
}

void BrothelDraggable::SetFloat(const char* name, float value) {
  if (engine::Animator* a = animator.get()) a->SetFloat(name, value);
}

BrothelRoom* BrothelDraggable::RoomOf(engine::GameObject* go) {
  return go ? go->GetComponent<BrothelRoom>() : nullptr;
}
