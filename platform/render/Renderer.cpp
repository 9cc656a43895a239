#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Palette.h"

namespace engine {

float Renderer::dissolveAmount() const {
  return std::clamp(block_.GetFloat(kDissolve, 0.0f), 0.0f, 1.0f);
}

glm::vec4 Renderer::Dissolved(glm::vec4 c) const {
  float t = dissolveAmount();
  if (t <= 0.0f) return c;
  // Like a clip against a rising threshold, the look stays solid while it glows warm and
  // (for figures) wastes away, and only the last third fades out: overlapping parts never
  // show through each other for long.
  glm::vec4 warm = color::Mix(c, palette::kDissolve, std::min(1.0f, t * 1.6f) * 0.6f);
  warm.a = c.a * std::clamp((1.0f - t) / 0.35f, 0.0f, 1.0f);
  return warm;
}

glm::vec4 Renderer::drawColor() const {
  glm::vec4 c = color_;
  if (block_.HasColor(kAlbedoColor))
    c = block_.GetColor(kAlbedoColor);
  else if (block_.HasColor(kBaseColor))
    c = block_.GetColor(kBaseColor);
  else if (block_.HasColor(kColor))
    c = block_.GetColor(kColor);
  return Dissolved(c);
}

glm::vec3 Renderer::SortPoint() const { return transform()->position(); }

}  // namespace engine
