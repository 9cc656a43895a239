#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/Palette.h"
#include "platform/render/Renderer.h"

namespace engine {

// A label in the world (the power numbers over figures): UTF-8 text at the object's
// position, `fontSize` world units tall, in the draw colour with an ink outline, always
// facing the screen.
class TextMesh : public Renderer {
 public:
  TextMesh();

  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float value) { fontSize_ = value; }
  glm::vec4 outlineColor() const { return outlineColor_; }
  void SetOutlineColor(glm::vec4 value) { outlineColor_ = value; }
  // Outline thickness as a fraction of the font size.
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float value) { outlineWidth_ = value; }
  bool bold() const { return bold_; }
  void SetBold(bool value) { bold_ = value; }
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign value) { alignment_ = value; }

  void Draw(RenderContext& context) override;
  // Generous: a glyph is at most about a font size wide, and the text may be aligned either way
  // of its position.
  bool WorldBounds(glm::vec3& center, float& radius) const override;

 private:
  std::string text_;
  float fontSize_ = 1.0f;
  glm::vec4 outlineColor_ = palette::kInk;
  float outlineWidth_ = 0.12f;
  bool bold_ = true;
  TextAlign alignment_ = TextAlign::Center;
};

}  // namespace engine
