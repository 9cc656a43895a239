#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws: a coloured rectangle of some kind. Colours are RGBA in 0..1.
class Graphic : public Component {
 public:
  enum class Kind { Image, RawImage, Text };
  virtual Kind kind() const = 0;

  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 c) { color_ = c; }
  // Alpha alone, as fades do.
  void SetAlpha(float a) { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas above (or on) this object; null when not under one.
  Canvas* canvas() const;

  void Awake() override;

 protected:
  explicit Graphic(glm::vec4 color = glm::vec4(1.0f)) : color_(color) {}

 private:
  glm::vec4 color_;
  bool raycastTarget_ = true;
};

}  // namespace engine
