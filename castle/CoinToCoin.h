#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class SpriteRenderer;
}

// A coin a customer earned: fades in over its tower's coin spot and flies to the top bar's
// coin icon, then goes back to the pool.
class CoinToCoin : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kPauseSeconds = 0.2f;
  static constexpr float kFlySeconds = 0.5f;

  void PlayTween(glm::vec3 target);
};
