/*
 * Draws a named sprite on a flat quad, turning local corners into screen points and handing
 * textured quads to the painter. Draw takes one of three paths: nine cells for a sliced sprite, a
 * single quad for a plain one, or one quad per visible tile when the property block repeats or
 * shifts it. Each path also works out how many pixels the sprite will cover, so that the texture
 * is requested at a fitting size.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"
#include "platform/render/SpriteLibrary.h"

namespace engine {

// Half the quad's diagonal times the largest axis scale, which covers the quad at any rotation: a
// size of 3 by 4 at scale 1 gives 2.5.
bool SpriteRenderer::WorldBounds(glm::vec3& center, float& radius) const {
  glm::vec3 s = glm::abs(transform()->lossyScale());
  center = transform()->position();
  radius = 0.5f * glm::length(size_) * std::max({s.x, s.y, s.z});
  return true;
}

void SpriteRenderer::Draw(RenderContext& c) {
  glm::vec4 tint = drawColor();
  if (sprite_.empty() || tint.a <= 0.0f) return;
  glm::mat4 m = transform()->localToWorldMatrix();
  auto screen = [&](glm::vec2 local) {
    return glm::vec2(c.view.WorldToScreen(glm::vec3(m * glm::vec4(local, 0.0f, 1.0f))));
  };
  glm::vec2 h = size_ * 0.5f;
  // Flipping swaps the texture coordinates and leaves the corners in place; v is 0 at the top
  // edge.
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
    // When the quad is narrower than both borders together, they shrink to share it: borders of
    // 0.32 each on a width of 0.32 give 0.5, so each becomes 0.16 and the middle column has no
    // width.
    float sx = std::min(1.0f, size_.x / std::max(b.x + b.z, 1e-4f));
    float sy = std::min(1.0f, size_.y / std::max(b.y + b.w, 1e-4f));
    float xs[4] = {-h.x, -h.x + b.x * sx, h.x - b.z * sx, h.x};
    float ys[4] = {h.y, h.y - b.w * sy, -h.y + b.y * sy, -h.y};  // top to bottom
    float us[4] = {0, buv.x, 1 - buv.z, 1};
    float vs[4] = {0, buv.w, 1 - buv.y, 1};
    float pxPerUnit = pixels / std::max(std::max(size_.x, size_.y), 1e-4f);
    // Asks for the size the whole sprite would have at border scale, not the stretched quad's
    // size: 128 native pixels at 0.01 units each and 100 screen pixels per unit need 128.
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
  // Tiling and offset ("_MainTex_ST" or "_BaseMap_ST": x, y tiling; z, w offset): the quad
  // is cut at every seam of the repeated sprite, as textures do not wrap on every back end.
  glm::vec4 st(1, 1, 0, 0);
  const MaterialPropertyBlock& block = propertyBlock();
  if (block.HasColor("_MainTex_ST"))
    st = block.GetColor("_MainTex_ST");
  else if (block.HasColor("_BaseMap_ST"))
    st = block.GetColor("_BaseMap_ST");
  // The lower limit keeps the divisions below away from zero, and the upper one bounds the number
  // of quads.
  glm::vec2 tiling(std::clamp(std::abs(st.x), 1e-3f, 16.0f),
                   std::clamp(std::abs(st.y), 1e-3f, 16.0f));
  glm::vec2 offset(st.z, st.w);
  if (tiling == glm::vec2(1.0f) && offset == glm::vec2(0.0f)) {
    const glm::vec2 corners[4] = {tl, tr, br, bl};
    const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    c.painter.ImageQuad(corners, uvs,
                        TextureRef{sprite_, "", pixels / std::max(tiling.x, tiling.y)}, tint);
    return;
  }
  // The ends plus every whole number strictly between them: from 0.25 with span 2 gives 0.25, 1,
  // 2, 2.25.
  auto cuts = [](float from, float span) {
    std::vector<float> at = {from};
    for (float k = std::floor(from) + 1; k < from + span; k += 1) at.push_back(k);
    at.push_back(from + span);
    return at;
  };
  std::vector<float> us = cuts(offset.x, tiling.x), vs = cuts(offset.y, tiling.y);
  TextureRef tex{sprite_, "", pixels / std::max(tiling.x, tiling.y)};
  for (size_t j = 0; j + 1 < vs.size(); ++j)
    for (size_t i = 0; i + 1 < us.size(); ++i) {
      // Local corners from the tile's share of the quad; texture coordinates within one tile.
      float xa = -h.x + 2 * h.x * (us[i] - offset.x) / tiling.x,
            xb = -h.x + 2 * h.x * (us[i + 1] - offset.x) / tiling.x;
      float ya = h.y - 2 * h.y * (vs[j] - offset.y) / tiling.y,
            yb = h.y - 2 * h.y * (vs[j + 1] - offset.y) / tiling.y;
      // Both ends subtract the floor of the first cut, so a tile from 1 to 2 runs from 0 to 1; the
      // end's own floor would turn that 1 into 0.
      float ta = us[i] - std::floor(us[i]), tb = us[i + 1] - std::floor(us[i]);
      float sa = vs[j] - std::floor(vs[j]), sb = vs[j + 1] - std::floor(vs[j]);
      if (flipX_) ta = 1 - ta, tb = 1 - tb;
      if (flipY_) sa = 1 - sa, sb = 1 - sb;
      const glm::vec2 q[4] = {screen({xa, ya}), screen({xb, ya}), screen({xb, yb}),
                              screen({xa, yb})};
      const glm::vec2 uv[4] = {{ta, sa}, {tb, sa}, {tb, sb}, {ta, sb}};
      c.painter.ImageQuad(q, uv, tex, tint);
    }
}

}  // namespace engine
