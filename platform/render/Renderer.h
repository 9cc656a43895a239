#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace engine {

class Painter;
struct RenderView;

// What a renderer draws with this frame.
struct RenderContext {
  const RenderView& view;
  Painter& painter;
  // Default outline width in logical pixels.
  float outlineWidth = 5.0f;
};

// Base of everything that gives an object a look in the world. Renderers of inactive objects
// and disabled or invisible renderers are skipped; the rest are drawn in ascending sorting
// order, then far to near, then in creation order.
class Renderer : public Component {
 public:
  // Shader property names the game writes through property blocks.
  static constexpr const char* kAlbedoColor = "_AlbedoColor";
  static constexpr const char* kBaseColor = "_BaseColor";
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kDissolve = "_AlphaClipThreshhold";

  bool visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int value) { sortingOrder_ = value; }
  // The material's colour; a property block colour overrides it.
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 value) { color_ = value; }

  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  MaterialPropertyBlock& propertyBlock() { return block_; }

  // The colour drawn: the block's "_AlbedoColor", "_BaseColor" or "_Color" (first found),
  // else color(); faded and warmed by the dissolve.
  glm::vec4 drawColor() const;
  // A colour of the look (armour, outline, …) under the same dissolve as drawColor().
  glm::vec4 Dissolved(glm::vec4 color) const;
  // "_AlphaClipThreshhold" in [0, 1]: 0 whole, 1 gone.
  float dissolveAmount() const;

  virtual void Draw(RenderContext& context) = 0;
  // The world point that orders this renderer by depth.
  virtual glm::vec3 SortPoint() const;
  // A sphere in the world that holds everything it draws, so a view can skip it when the
  // sphere is off the screen; false (always drawn) when it cannot tell.
  virtual bool WorldBounds(glm::vec3& center, float& radius) const { return false; }

 private:
  bool visible_ = true;
  int sortingOrder_ = 0;
  glm::vec4 color_{1.0f};
  MaterialPropertyBlock block_;
};

}  // namespace engine
