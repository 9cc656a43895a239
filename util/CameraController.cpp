/*
 * Looks for a camera in Awake only if none is set.
 */
#include "util/CameraController.h"

#include "platform/core/Camera.h"

void CameraController::Awake() {
  if (!camera) camera = GetComponentInChildren<engine::Camera>(true);
}
