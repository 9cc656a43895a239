#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

// Turns its object at a steady rate from the angles it had when switched on.
class Spinner : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

  glm::vec3 rotationSpeed{0.0f, 120.0f, 0.0f};  // degrees per second, per axis

 private:
  glm::vec3 eulerAngles{0.0f};
};
