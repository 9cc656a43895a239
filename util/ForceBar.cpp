#include "util/ForceBar.h"

#include <cmath>

#include "platform/core/GameObject.h"

int ForceBar::GetValue() const {
  if (values.empty()) return 0;
  int count = static_cast<int>(values.size());
  float part = (MaxPosition - MinPosition) / count;
  float x = handle ? handle->transform()->localPosition().x : MinPosition;
  int index = part > 0.0f ? static_cast<int>(std::floor(x / part)) : 0;
  // The handle resting on the far end reads as the last part; anything outside the bar is
  // held to its nearest end rather than read past the list.
  if (index >= count) index = count - 1;
  if (index < 0) index = 0;
  return values[index];
}

void ForceBar::StopRunning() { handleAnimation.Pause(); }
