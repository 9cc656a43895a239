#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
}

// Keeps its object facing the way the main camera faces (labels and sprites stay readable).
class LookAtCamera : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> mainCamera;
};
