/*
 * Adds speed times frame time to its own angles, overwriting rotation set elsewhere until OnEnable
 * rereads it.
 */
#include "util/Spinner.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void Spinner::OnEnable() { eulerAngles = transform()->eulerAngles(); }

void Spinner::Update() {
  eulerAngles += rotationSpeed * engine::Time::deltaTime();
  transform()->SetEulerAngles(eulerAngles);
}
