#pragma once

#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// The main camera's holder: the game reaches the camera through it.
class CameraController : public engine::Component {
 public:
  // Takes the camera on its own object (or a child) unless one was given.
  void Awake() override;

  engine::Camera* Camera() const { return camera.get(); }
  void SetCamera(engine::Camera* value) { camera = value; }

 private:
  engine::Ref<engine::Camera> camera;
};
