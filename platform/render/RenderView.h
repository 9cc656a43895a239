#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How the world is seen this frame: the camera's view and projection (OpenGL conventions,
// the camera looking down its view-space -z) and the logical screen they map to.
struct RenderView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec2 screenSize{1080.0f, 1920.0f};
  // Output pixels per logical pixel: fringes and circle smoothness follow the real resolution.
  float pixelScale = 1.0f;
  int cullingMask = ~0;  // layers drawn

  // Logical pixels (origin top left) in x, y; distance in front of the camera in z.
  glm::vec3 WorldToScreen(glm::vec3 world) const;
  float Depth(glm::vec3 world) const;
  // Screen pixels per world unit at a point, across the view.
  float PixelsPerUnit(glm::vec3 world) const;
  // A world direction turned into view space (x right, y up, z towards the viewer).
  glm::vec3 ToViewDirection(glm::vec3 worldDirection) const;
  glm::vec3 cameraPosition() const;
  glm::vec3 cameraRight() const;
  glm::vec3 cameraUp() const;

  // A camera at `position` with `rotation` (looking along its local +z, the engine's
  // convention) and an orthographic half-height of `orthoSize` world units.
  static RenderView Orthographic(glm::vec3 position, float orthoSize,
                                 glm::vec2 screenSize = {1080.0f, 1920.0f},
                                 glm::quat rotation = glm::quat(1, 0, 0, 0), float nearClip = 0.3f,
                                 float farClip = 1000.0f);
  static RenderView Perspective(glm::vec3 position, float verticalFovDegrees,
                                glm::vec2 screenSize = {1080.0f, 1920.0f},
                                glm::quat rotation = glm::quat(1, 0, 0, 0), float nearClip = 0.3f,
                                float farClip = 1000.0f);
  // The view matrix of a camera placed by a world transform (local +z forward).
  static glm::mat4 ViewFromCamera(glm::vec3 position, glm::quat rotation);
};

}  // namespace engine
