#pragma once

#include "platform/core/Component.h"

// Hands a pooled effect back to the object pool once its particles are done.
class AutoDestructorFX : public engine::Component {
 public:
  void LateUpdate() override;
};
