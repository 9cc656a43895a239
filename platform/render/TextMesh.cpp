/*
 * Turns a label placed in the world into screen text: Draw projects the object's position, works
 * out the font height in pixels there and hands the painter one item.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"

namespace engine {

TextMesh::TextMesh() { SetColor(palette::kWhite); }

bool TextMesh::WorldBounds(glm::vec3& center, float& radius) const {
  glm::vec3 s = glm::abs(transform()->lossyScale());
  center = transform()->position();
  // Counts bytes, so multi-byte UTF-8 only enlarges the sphere. Three letters at size 1 and scale
  // 2 give 8.
  radius = fontSize_ * std::max({s.x, s.y, s.z}) * (static_cast<float>(text_.size()) + 1.0f);
  return true;
}

void TextMesh::Draw(RenderContext& c) {
  glm::vec4 col = drawColor();
  if (text_.empty() || col.a <= 0.0f) return;
  glm::vec3 world = transform()->position();
  glm::vec3 s = transform()->lossyScale();
  float px = fontSize_ * std::abs(s.y) * c.view.PixelsPerUnit(world);
  if (px < 2.0f) return;
  TextItem item;
  item.text = text_;
  item.position = glm::vec2(c.view.WorldToScreen(world));
  item.pixelSize = px;
  item.color = col;
  item.outlineColor = Dissolved(outlineColor_);
  // The minimums keep small text legible: 20 px with an outline of 0.12 gets 2.4 px, and a 2 px
  // shadow.
  item.outlineWidth = std::max(1.0f, px * outlineWidth_);
  item.shadowColor = Dissolved(palette::kShadow);
  item.shadowOffset = glm::vec2(0.0f, std::max(2.0f, px * 0.08f));
  item.align = alignment_;
  item.valign = TextVAlign::Middle;
  item.bold = bold_;
  c.painter.Text(std::move(item));
}

}  // namespace engine
