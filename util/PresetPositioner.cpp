/*
 * Applies a stored pose on enabling if canSet is true, and captures one in SetPosition. Both
 * follow isLocally, so changing it after a capture makes the same numbers mean another space.
 */
#include "util/PresetPositioner.h"

#include "platform/core/Transform.h"

void PresetPositioner::OnEnable() {
  if (!canSet) return;
  engine::Transform* t = transform();
  if (isLocally) {
    t->SetLocalPosition(presetPosition);
    t->SetLocalEulerAngles(presetRotation);
  } else {
    t->SetPosition(presetPosition);
    t->SetEulerAngles(presetRotation);
  }
  t->SetLocalScale(presetScale);
}

void PresetPositioner::SetPosition() {
  engine::Transform* t = transform();
  presetPosition = isLocally ? t->localPosition() : t->position();
  presetRotation = isLocally ? t->localEulerAngles() : t->eulerAngles();
  presetScale = t->localScale();
}
