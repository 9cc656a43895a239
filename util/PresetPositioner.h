#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

// Puts its object at a stored pose each time it is switched on.
class PresetPositioner : public engine::Component {
 public:
  void OnEnable() override;
  // Stores the current pose as the preset.
  void SetPosition();

  glm::vec3 presetPosition{0.0f};
  glm::vec3 presetRotation{0.0f};  // Euler angles, degrees
  glm::vec3 presetScale{1.0f};     // always local
  bool canSet = false;
  bool isLocally = true;
};
