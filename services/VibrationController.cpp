/*
 * Forwards vibration requests to the platform service, behind a flag that Start loads from the
 * player data and Vibrate checks on each call.
 */
#include "services/VibrationController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/IVibrationService.h"
#include "platform/services/Services.h"
#include "progress/PlayerDataManager.h"

namespace {
engine::IVibrationService& Device() {
  return engine::Engine::Current().System<engine::Services>().vibration();
}
}  // namespace

void VibrationController::Start() {
  Device().Init();
  PlayerDataManager* data = PlayerDataManager::Instance();
  // Without a player data manager, vibration counts as on.
  isAbleToVibrate = data ? data->GetVibrateSetting() : true;
}

void VibrationController::Vibrate(int64_t miliseconds) {
  if (!isAbleToVibrate) return;
  engine::Debug::Log("Vibrated");
  Device().Vibrate(miliseconds);
}
