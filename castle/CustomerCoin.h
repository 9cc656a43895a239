#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class SpriteRenderer;
}

// The coin that pops out above a paying customer: grows, rises, fades, back to the pool.
class CustomerCoin : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kPopScale = 2.0f;
  static constexpr float kPauseSeconds = 0.5f;
  static constexpr float kFadeSeconds = 0.2f;

  void PlayTween(glm::vec3 target);
};
