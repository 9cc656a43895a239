/*
 * Sets an image's fill and fits its rectangle to the sprite.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float a) {
  // NaN is caught first because clamp would let it through.
  fillAmount_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_.hasSize()) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite_.size);
}

}  // namespace engine
