#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
}

// A bar whose handle sweeps along it; where the handle stands picks one of the values.
class ForceBar : public engine::Component {
 public:
  // The value under the handle: the bar is cut into equal parts from its length.
  int GetValue() const;
  // Halts the handle where it is.
  void StopRunning();

  engine::Tween handleAnimation;
  engine::Ref<engine::GameObject> handle;
  float MaxPosition = 0.0f;
  float MinPosition = 0.0f;
  std::vector<int> values{2, 4, 6, 4, 2};
};
