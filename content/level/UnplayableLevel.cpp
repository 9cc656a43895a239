/*
 * Logs the reason first, then returns to the menu if a GameManager exists.
 */
#include "content/level/UnplayableLevel.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"

void UnplayableLevel::Start() {
  engine::Debug::LogError("Cannot play this level: " + why);
  if (GameManager* gm = GameManager::Instance()) gm->ReturnToMainMenu();
}
