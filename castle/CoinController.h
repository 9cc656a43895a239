#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

// A coin paid for a room: flies from the gold counter to the room's price tag, shrinks away
// and goes back to the pool.
class CoinController : public engine::Component {
 public:
  static constexpr float kFlySeconds = 0.25f;
  static constexpr float kShrinkSeconds = 0.1f;
  static constexpr float kRestScale = 1.5f;

  void Init(glm::vec3 targetPos);
};
