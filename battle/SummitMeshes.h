#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

// The top of a tower as separate parts, so it can burst apart.
class SummitMeshes : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> listMeshes;
  engine::Ref<engine::GameObject> summit;  // the intact top

  // Hides the intact top and throws every part away from `pos`.
  void Explode(glm::vec3 pos);

  // Gives a part a body of its own, detaches it, and throws it along `direction` (normalised
  // here) with a random strength, pushing a little left of its centre so it tumbles.
  static void BlowAway(engine::GameObject* part, glm::vec3 direction);
};
