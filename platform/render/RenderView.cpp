/*
 * Builds view and projection matrices and uses them to map world points to logical screen pixels.
 * The two factories share ViewFromCamera(), and the depth, scale and camera-axis queries rely on
 * its conventions. Each query works from the stored matrices with nothing cached, so a changed
 * field takes effect on the next call.
 */
#include "platform/render/RenderView.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::vec3 RenderView::WorldToScreen(glm::vec3 world) const {
  glm::vec4 v = view * glm::vec4(world, 1.0f);
  glm::vec4 clip = projection * v;
  // In perspective, points on the camera plane have w near zero; the substitute avoids dividing by
  // it.
  float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  glm::vec2 ndc(clip.x / w, clip.y / w);
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, -v.z};
}

float RenderView::Depth(glm::vec3 world) const { return -(view * glm::vec4(world, 1.0f)).z; }

// Projects the point and a second one a world unit to the camera's right. An orthographic
// half-height of 10 on the default 1080 by 1920 screen gives 1920 / 20 = 96.
float RenderView::PixelsPerUnit(glm::vec3 world) const {
  glm::vec3 a = WorldToScreen(world);
  glm::vec3 b = WorldToScreen(world + cameraRight());
  return glm::length(glm::vec2(b) - glm::vec2(a));
}

glm::vec3 RenderView::ToViewDirection(glm::vec3 d) const { return glm::mat3(view) * d; }

glm::vec3 RenderView::cameraPosition() const { return glm::vec3(glm::inverse(view)[3]); }

glm::vec3 RenderView::cameraRight() const {
  return glm::normalize(glm::vec3(glm::inverse(view)[0]));
}

glm::vec3 RenderView::cameraUp() const { return glm::normalize(glm::vec3(glm::inverse(view)[1])); }

glm::mat4 RenderView::ViewFromCamera(glm::vec3 position, glm::quat rotation) {
  // The camera looks along its +z; OpenGL's view looks along -z, hence the flip.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  // A point 5 units ahead gets view z -5, which Depth() negates back to 5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

RenderView RenderView::Orthographic(glm::vec3 position, float orthoSize, glm::vec2 screenSize,
                                    glm::quat rotation, float nearClip, float farClip) {
  RenderView v;
  v.screenSize = screenSize;
  v.view = ViewFromCamera(position, rotation);
  float aspect = screenSize.x / screenSize.y;
  v.projection =
      glm::ortho(-orthoSize * aspect, orthoSize * aspect, -orthoSize, orthoSize, nearClip, farClip);
  return v;
}

RenderView RenderView::Perspective(glm::vec3 position, float fov, glm::vec2 screenSize,
                                   glm::quat rotation, float nearClip, float farClip) {
  RenderView v;
  v.screenSize = screenSize;
  v.view = ViewFromCamera(position, rotation);
  v.projection =
      glm::perspective(glm::radians(fov), screenSize.x / screenSize.y, nearClip, farClip);
  return v;
}

}  // namespace engine
