/*
 * Checks one particle system each frame after the updates; an object without one is never
 * despawned here.
 */
#include "util/AutoDestructorFX.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/ParticleSystem.h"

void AutoDestructorFX::LateUpdate() {
  auto* effect = GetComponentInChildren<engine::ParticleSystem>();
  if (effect && !effect->IsAlive()) engine::ObjectPool::Instance().Despawn(gameObject());
}
