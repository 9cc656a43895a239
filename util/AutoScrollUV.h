#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Renderer;
}

// Scrolls a texture of its object's renderer at a steady speed. A renderer keeps a texture's
// tiling and offset in its property block as "<property>_ST" (x, y tiling; z, w offset), and
// has one material, slot 0.
class AutoScrollUV : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  int targetMaterialSlot = 0;
  std::string propertyName = "_MainTex";
  glm::vec2 scrollSpeed{0.0f};  // texture widths per second

 private:
  engine::Ref<engine::Renderer> target;
  glm::vec2 offset{0.0f};
};
