#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class ParticleSystem;
}

// The purchase burst: its object switches itself off once the burst is over.
class PurchaseParticles : public engine::Component {
 public:
  void FixedUpdate() override;

  engine::Ref<engine::ParticleSystem> fxPurchase;
};
