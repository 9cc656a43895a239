#pragma once

#include "platform/core/Component.h"

// A reusable decoration: a pulse or a steady stepwise spin, started from the editor's
// animation events or button bindings.
class UiAnimator : public engine::Component {
 public:
  float scaleDuration = 1.0f;
  float scaleFactor = 0.9f;

  // Scales to the current scale times scaleFactor and back, for ever.
  void ScaleAnimation();
  // A quarter turn per second about z, each turn from where the last one ended.
  void RotateAnimation();
};
