/*
 * Checks the effect on every FixedUpdate; with none assigned, the object stays on.
 */
#include "util/PurchaseParticles.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void PurchaseParticles::FixedUpdate() {
  if (engine::ParticleSystem* fx = fxPurchase.get(); fx && !fx->IsAlive())
    gameObject()->SetActive(false);
}
