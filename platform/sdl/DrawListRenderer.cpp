#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorMath.h"
#include "platform/render/DrawList.h"

namespace engine {

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), text_(renderer), textures_(renderer) {}

void DrawListRenderer::Render(const DrawList& list, SDL_Rect vp, float scale) {
  geometryCalls_ = 0;
  const size_t n = list.vertices.size();
  xy_.resize(n * 2);
  for (size_t i = 0; i < n; ++i) {
    xy_[2 * i] = vp.x + list.vertices[i].position.x * scale;
    xy_[2 * i + 1] = vp.y + list.vertices[i].position.y * scale;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_Rect full = vp;
  SDL_RenderSetClipRect(renderer_, &full);
  for (const DrawCommand& c : list.commands) {
    SDL_Rect clip = full;
    if (c.clip) {
      int x0 = static_cast<int>(std::floor(vp.x + c.clip->min.x * scale));
      int y0 = static_cast<int>(std::floor(vp.y + c.clip->min.y * scale));
      int x1 = static_cast<int>(std::ceil(vp.x + c.clip->max.x * scale));
      int y1 = static_cast<int>(std::ceil(vp.y + c.clip->max.y * scale));
      SDL_Rect want{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      if (!SDL_IntersectRect(&want, &full, &clip)) continue;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    if (c.kind == DrawCommand::Kind::Text) {
      DrawText(list, c.text, vp, scale);
      continue;
    }
    if (c.indexCount <= 0 || n == 0) continue;
    SDL_Texture* tex = nullptr;
    if (!c.texture.sprite.empty()) tex = textures_.Sprite(c.texture.sprite, c.texture.pixels * scale);
    else if (!c.texture.file.empty()) tex = textures_.File(c.texture.file);
    if (!c.texture.empty() && !tex) continue;
    const DrawVertex* v = list.vertices.data();
    SDL_RenderGeometryRaw(renderer_, tex, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(DrawVertex),
                          tex ? &v->uv.x : nullptr, tex ? sizeof(DrawVertex) : 0,
                          static_cast<int>(n), list.indices.data() + c.firstIndex, c.indexCount,
                          sizeof(int));
    ++geometryCalls_;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawListRenderer::DrawText(const DrawList& list, int index, SDL_Rect vp, float scale) {
  if (index < 0 || index >= static_cast<int>(list.texts.size())) return;
  const TextItem& t = list.texts[index];
  if (t.color.a <= 0.0f && t.outlineColor.a <= 0.0f) return;
  auto align = t.align == TextAlign::Left    ? TextCache::Align::Left
               : t.align == TextAlign::Right ? TextCache::Align::Right
                                             : TextCache::Align::Center;
  bool box = t.size.x > 0 && t.size.y > 0;
  int px = std::max(2, static_cast<int>(std::lround(t.pixelSize * scale)));
  int wrap = t.wrap && box ? std::max(1, static_cast<int>(t.size.x * scale)) : 0;
  if (box && t.fitMinSize > 0) {
    int minPx = std::max(2, static_cast<int>(std::lround(t.fitMinSize * scale)));
    int w = 0, h = 0;
    while (px > minPx && text_.Measure(t.text, px, t.bold, wrap, w, h) &&
           (w > t.size.x * scale || h > t.size.y * scale))
      px = std::max(minPx, px * 9 / 10);
  }
  int outline = t.outlineWidth > 0 && t.outlineColor.a > 0
                    ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * scale)))
                    : 0;
  const TextCache::Entry* e = text_.Get(t.text, px, t.bold, outline, wrap, align);
  if (!e || !e->fill) return;
  // Placement in output pixels.
  float w = e->width * t.scale, h = e->height * t.scale;
  glm::vec2 anchor = glm::vec2(vp.x, vp.y) + t.position * scale;
  glm::vec2 size = t.size * scale;
  float x, y;
  if (box) {
    x = t.align == TextAlign::Left ? anchor.x : t.align == TextAlign::Right ? anchor.x + size.x - w
                                                                           : anchor.x + (size.x - w) * 0.5f;
    y = t.valign == TextVAlign::Top ? anchor.y : t.valign == TextVAlign::Bottom ? anchor.y + size.y - h
                                                                                 : anchor.y + (size.y - h) * 0.5f;
  } else {
    x = t.align == TextAlign::Left ? anchor.x : t.align == TextAlign::Right ? anchor.x - w : anchor.x - w * 0.5f;
    y = t.valign == TextVAlign::Top ? anchor.y : t.valign == TextVAlign::Bottom ? anchor.y - h : anchor.y - h * 0.5f;
  }
  auto blit = [&](SDL_Texture* tex, glm::vec4 col, float dx, float dy, float grow) {
    if (!tex || col.a <= 0.0f) return;
    glm::u8vec4 c = color::ToRgba8(col);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_FRect dst{x + dx - grow, y + dy - grow, w + 2 * grow, h + 2 * grow};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  };
  float o = e->outlinePixels * t.scale;
  glm::vec2 sh = t.shadowOffset * scale;
  if (t.shadowColor.a > 0) {
    if (e->outline) blit(e->outline, t.shadowColor, sh.x, sh.y, o);
    else blit(e->fill, t.shadowColor, sh.x, sh.y, 0);
  }
  if (e->outline) blit(e->outline, t.outlineColor, 0, 0, o);
  blit(e->fill, t.color, 0, 0, 0);
}

}  // namespace engine
