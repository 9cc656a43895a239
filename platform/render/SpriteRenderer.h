#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

// A named procedural sprite (SpriteLibrary) on a quad in the object's local x-y plane,
// `size` world units across, centred on the object, tinted by the draw colour. A tiling and
// offset in the property block ("_MainTex_ST") repeat and scroll it.
class SpriteRenderer : public Renderer {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  glm::vec2 size() const { return size_; }
  void SetSize(glm::vec2 value) { size_ = value; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool value) { flipX_ = value; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool value) { flipY_ = value; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode value) { drawMode_ = value; }
  // World units of the nine-slice border when sliced (the sprite's border keeps its
  // proportions at this scale).
  float sliceScale() const { return sliceScale_; }
  void SetSliceScale(float value) { sliceScale_ = value; }

  void Draw(RenderContext& context) override;
  bool WorldBounds(glm::vec3& center, float& radius) const override;

 private:
  std::string sprite_;
  glm::vec2 size_{1.0f};
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  float sliceScale_ = 0.01f;  // world units per native sprite pixel
};

}  // namespace engine
