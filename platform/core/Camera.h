#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"

namespace engine {

// A view into the world. It looks along its transform's forward (+Z) with its up (+Y) up;
// scale is ignored. Screen points are logical pixels (Screen), origin bottom left, and their
// z is the distance in front of the camera along its forward axis.
class Camera : public Component {
 public:
  // The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();
  // Enabled cameras by ascending depth (creation order among equals): the drawing order.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float value) { orthographicSize_ = value; }
  // Vertical, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float value) { nearClipPlane_ = value; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float value) { farClipPlane_ = value; }
  float depth() const { return depth_; }
  void SetDepth(float value) { depth_ = value; }
  // RGBA in 0..1.
  glm::vec4 backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(glm::vec4 rgba) { backgroundColor_ = rgba; }
  // Layers drawn by this camera.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // World to view space; the view looks down -Z as renderers expect.
  glm::mat4 worldToCameraMatrix() const;
  // View to clip space, depth mapped to -1..1.
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  // From the near clip plane through the screen point.
  Ray ScreenPointToRay(glm::vec3 screen) const;
  Ray ViewportPointToRay(glm::vec3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  float depth_ = 0.0f;
  glm::vec4 backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask_ = ~0;
};

}  // namespace engine
