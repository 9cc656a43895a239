/*
 * Starts a timer routine on enabling, stops it on disabling, and applies the chosen ending when it
 * runs out.
 */
#include "util/AutoDestructor.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPool.h"

void AutoDestructor::OnEnable() { pending = StartCoroutine(DestroyLater()); }

void AutoDestructor::OnDisable() {
  if (pending) StopCoroutine(pending);
  pending = {};
}

engine::Routine AutoDestructor::DestroyLater() {
  co_await engine::WaitForSeconds{timeDestroy};
  // Cleared before Act, since disabling the object leads to OnDisable, which would otherwise stop
  // the routine now running.
  pending = {};
  Act();
}

void AutoDestructor::Act() {
  engine::GameObject* go = gameObject();
  switch (typeDestroy) {
    case TypeDestroy::Disable:
      go->SetActive(false);
      break;
    case TypeDestroy::PutToPool:
      engine::ObjectPool::Instance().Despawn(go);
      break;
    case TypeDestroy::Destroy:
      engine::Destroy(go);
      break;
  }
}
