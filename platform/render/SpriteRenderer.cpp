#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"
#include "platform/render/SpriteLibrary.h"

namespace engine {

void SpriteRenderer::Draw(RenderContext& c) {
  glm::vec4 tint = drawColor();
  if (sprite_.empty() || tint.a <= 0.0f) return;
  glm::mat4 m = transform()->localToWorldMatrix();
  auto screen = [&](glm::vec2 local) {
    return glm::vec2(c.view.WorldToScreen(glm::vec3(m * glm::vec4(local, 0.0f, 1.0f))));
  };
  glm::vec2 h = size_ * 0.5f;
  float u0 = flipX_ ? 1.0f : 0.0f, u1 = 1.0f - u0;
  float v0 = flipY_ ? 1.0f : 0.0f, v1 = 1.0f - v0;
  // Corner screen points decide the raster size wanted.
  glm::vec2 tl = screen({-h.x, h.y}), tr = screen({h.x, h.y}), br = screen({h.x, -h.y}),
            bl = screen({-h.x, -h.y});
  float pixels = std::max(glm::distance(tl, tr), glm::distance(tl, bl));
  const SpriteDefinition* def = SpriteLibrary::Find(sprite_);
  if (drawMode_ == SpriteDrawMode::Sliced && def && def->sliced()) {
    glm::vec4 b = def->border * sliceScale_;
    glm::vec4 buv = def->borderUv();
    float sx = std::min(1.0f, size_.x / std::max(b.x + b.z, 1e-4f));
    float sy = std::min(1.0f, size_.y / std::max(b.y + b.w, 1e-4f));
    float xs[4] = {-h.x, -h.x + b.x * sx, h.x - b.z * sx, h.x};
    float ys[4] = {h.y, h.y - b.w * sy, -h.y + b.y * sy, -h.y};  // top to bottom
    float us[4] = {0, buv.x, 1 - buv.z, 1};
    float vs[4] = {0, buv.w, 1 - buv.y, 1};
    float pxPerUnit = pixels / std::max(std::max(size_.x, size_.y), 1e-4f);
    TextureRef tex{sprite_, "", std::max(def->size.x, def->size.y) * sliceScale_ * pxPerUnit};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const glm::vec2 q[4] = {screen({xs[i], ys[j]}), screen({xs[i + 1], ys[j]}),
                                screen({xs[i + 1], ys[j + 1]}), screen({xs[i], ys[j + 1]})};
        auto U = [&](int k) { return flipX_ ? 1 - us[k] : us[k]; };
        auto V = [&](int k) { return flipY_ ? 1 - vs[k] : vs[k]; };
        const glm::vec2 uv[4] = {
            {U(i), V(j)}, {U(i + 1), V(j)}, {U(i + 1), V(j + 1)}, {U(i), V(j + 1)}};
        c.painter.ImageQuad(q, uv, tex, tint);
      }
    return;
  }
  const glm::vec2 corners[4] = {tl, tr, br, bl};
  const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  c.painter.ImageQuad(corners, uvs, TextureRef{sprite_, "", pixels}, tint);
}

}  // namespace engine
