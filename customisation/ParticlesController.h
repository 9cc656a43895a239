#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class ParticleSystem;
}
class DataTextureSkin;

// An effect in the colour of the hero's equipped skin.
class ParticlesController : public engine::Component {
 public:
  void Awake() override;

  engine::Ref<engine::ParticleSystem> particle;
  const DataTextureSkin* dataTextureSkin = nullptr;
};
