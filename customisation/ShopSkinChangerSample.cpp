/*
 * Keeps the preview model's pet in place and triggers its action on a timer that starts over at
 * each enable.
 */
#include "customisation/ShopSkinChangerSample.h"

#include "customisation/Pet.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace {
engine::Routine RepeatAction(ShopSkinChangerSample* self) {
  co_await engine::WaitForSeconds{ShopSkinChangerSample::kFirstAction};
  while (true) {
    self->MakePetDoAction();
    co_await engine::WaitForSeconds{ShopSkinChangerSample::kActionEvery};
  }
}
}  // namespace

void ShopSkinChangerSample::ChangePet(int id) {
  // The base call comes first: it removes the old pet and spawns the one that Pet() returns below.
  SkinChangerKubrin::ChangePet(id);
  ::Pet* p = Pet();
  if (id < 0 || !p) return;
  p->SetCanMove(false);
  if (engine::Transform* spot = transPets.get()) {
    // The false flag keeps the pet's local values, so position, rotation and scale are reset by
    // hand.
    p->transform()->SetParent(spot, false);
    p->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    p->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    p->transform()->SetLocalScale(glm::vec3(1.0f));
  }
}

void ShopSkinChangerSample::OnEnable() {
  // Without this, enabling again could leave two loops running.
  StopAllCoroutines();
  StartCoroutine(RepeatAction(this));
}

void ShopSkinChangerSample::MakePetDoAction() {
  if (::Pet* p = Pet())
    if (engine::Animator* a = p->Animator()) a->SetTrigger("Action");
}
