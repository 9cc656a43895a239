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
  // Glows warm on the way out, then fades.
  glm::vec4 warm = color::Mix(c, palette::kDissolve, std::sin(t * 3.14159f) * 0.6f);
  warm.a = c.a * (1.0f - t) * (1.0f - t * 0.3f);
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
