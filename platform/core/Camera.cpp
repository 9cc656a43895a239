/*
 * Converts points between world, viewport and screen, and keeps a list of the enabled cameras for
 * each engine. The screen functions only scale by the screen size and leave the geometry to the
 * viewport ones, which work in camera-local space. Viewport x and y run from 0 to 1 across the
 * view, while z stays a distance in world units. OnEnable and OnDisable maintain the list that
 * main and allCameras read.
 */
#include "platform/core/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

// The engine's enabled cameras in creation order, so main() needs no scene walk.
struct CameraList : EngineSystem {
  explicit CameraList(Engine&) {}
  std::vector<Camera*> cameras;
};

CameraList* Cameras() {
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().System<CameraList>();
}

}  // namespace

Camera* Camera::main() {
  CameraList* list = Cameras();
  if (!list || list->cameras.empty()) return nullptr;
  // With several tagged cameras, the one with the lowest instance id wins, since the list is in
  // that order.
  for (Camera* c : list->cameras)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return list->cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
  CameraList* list = Cameras();
  if (!list) return {};
  // Sorted as a copy, because main() and OnEnable depend on the order of the shared list.
  std::vector<Camera*> out = list->cameras;
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

void Camera::OnEnable() {
  auto& cams = Cameras()->cameras;
  // Inserting by instance id puts a camera that is switched off and on again back in its old
  // place: with 3 and 9 listed, 7 goes between them.
  auto at = std::upper_bound(cams.begin(), cams.end(), this, [](const Camera* a, const Camera* b) {
    return a->InstanceId() < b->InstanceId();
  });
  cams.insert(at, this);
}

void Camera::OnDisable() {
  auto& cams = Cameras()->cameras;
  cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

float Camera::aspect() const {
  // Converted before dividing, as whole numbers would turn 1920 / 1080 into 1.
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Built from position and rotation only; a scale in here would zoom the view.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  // Forward is +Z in the world but -Z in view space.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic_) {
    float h = orthographicSize_;
    // The size is half the height, so 5 with an aspect of 2 shows 20 by 10 units.
    float w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane_, farClipPlane_);
  }
  return glm::perspective(glm::radians(fieldOfView_), aspect(), nearClipPlane_, farClipPlane_);
}

// Divides the local offset by half the view's extent at that depth, then maps -1..1 to 0..1. With
// a 90 degree field of view and aspect 1, a point 1 right and 2 ahead has a half width of 2, so x
// is 0.5 * 0.5 + 0.5 = 0.75.
glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const Transform* t = transform();
  // Camera-local coordinates: x right, y up, z forward.
  glm::vec3 local = glm::inverse(t->rotation()) * (world - t->position());
  float halfH, halfW;
  if (orthographic_) {
    halfH = orthographicSize_;
  } else {
    // Points behind the camera mirror through it, as the projection does.
    halfH = std::tan(glm::radians(fieldOfView_) * 0.5f) * local.z;
  }
  halfW = halfH * aspect();
  // In perspective the half extents are zero in the camera's own plane; such a point gets the
  // centre, 0.5, instead of a division by zero.
  float vx = halfW != 0.0f ? local.x / halfW : 0.0f;
  float vy = halfH != 0.0f ? local.y / halfH : 0.0f;
  return {vx * 0.5f + 0.5f, vy * 0.5f + 0.5f, local.z};
}

// Undoes WorldToViewportPoint: x 0.75 at distance 2 in the same view gives 0.5 * 2 = 1 to the
// right. A perspective camera at distance 0 yields its own position whatever x and y are.
glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const Transform* t = transform();
  float distance = viewport.z;
  float halfH =
      orthographic_ ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f) * distance;
  float halfW = halfH * aspect();
  glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, distance};
  return t->position() + t->rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
          v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint({screen.x / static_cast<float>(Screen::width()),
                               screen.y / static_cast<float>(Screen::height()), screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
  glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
  // Orthographic rays are parallel, so only their origin depends on the viewport point.
  if (orthographic_) return Ray(nearPoint, transform()->forward());
  glm::vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane_});
  return Ray(nearPoint, farPoint - nearPoint);
}

// The z passed on is 0 because ViewportPointToRay takes its depths from the clip planes.
Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
  return ViewportPointToRay({screen.x / static_cast<float>(Screen::width()),
                             screen.y / static_cast<float>(Screen::height()), 0.0f});
}

}  // namespace engine
