/*
 * Logs why a level cannot be played and, when a game manager exists, returns to the main menu.
 */
#include "content/level/UnplayableLevel.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "util/Check.h"

void UnplayableLevel::Start() {
  engine::Debug::LogError("Cannot play this level: " + why);
  GameManager* gm = GameManager::Instance();
  if (QUORRA_CHECK(gm, "an unplayable level goes back through the game manager"))
    gm->ReturnToMainMenu();
}
