#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

// A sprite (or a plain colour when none) in a rectangle, whole, nine-sliced or filled.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values per method.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
  enum class Origin180 { Bottom, Left, Top, Right };
  enum class Origin360 { Bottom, Right, Top, Left };

  Image() = default;
  Kind kind() const override { return Kind::Image; }

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite s) { sprite_ = std::move(s); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a);  // clamped to [0, 1]
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v) { fillCenter_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }

  // Size of the sprite in pixels (zero when the sprite has none).
  glm::vec2 NativeSize() const { return sprite_.hasSize() ? sprite_.size : glm::vec2(0.0f); }
  // Makes the rectangle the sprite's size (anchors collapse to anchorMin, as the size is
  // absolute then). Does nothing for a sprite without a size.
  void SetNativeSize();

 private:
  Sprite sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
