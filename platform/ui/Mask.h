#pragma once

#include "platform/core/Component.h"

namespace engine {

// Clips what is drawn and hit under this object to its rectangle (the screen-aligned bounds
// of it when rotated). The object's own graphic is drawn only with showMaskGraphic.
class Mask : public Component {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

// Clips the children to this rectangle, with no graphic of its own needed.
class RectMask2D : public Component {};

}  // namespace engine
