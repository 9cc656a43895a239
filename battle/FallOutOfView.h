#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

// The lowest height the main camera shows at the depth of `at`; -inf with no camera, or for a
// point not in front of it.
float ViewBottomAt(glm::vec3 at);

// One frame of a free fall under gravity: the transform keeps its rotation.
void FallFreely(engine::Transform& t, glm::vec3& velocity, float dt);

// On a thrown part that nothing stops (a lock's halves, the pieces of a burst summit): once it
// falls out of sight below the view it leaves the simulation and falls on by itself, and once
// far below everything it stops.
class FallOutOfView : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> body;
  float reach = 2.0f;  // how far the part's look extends from its origin

  void Update() override;
  bool falling() const { return falling_; }

  // Far below the ground and every tower, where no view goes.
  static constexpr float kGoneHeight = -60.0f;

 private:
  bool falling_ = false;
  glm::vec3 velocity_{0.0f};
};
