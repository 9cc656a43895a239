/*
 * Keeps the current level manager and the game's host in file-wide pointers and passes the level's
 * start and end on to the host. Awake publishes the instance, Start registers it, and EndGame asks
 * for the delayed ending. Without a host, the last two log an error instead.
 */
#include "progress/LevelManager.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace {
engine::Ref<LevelManager> instance;
ILevelHost* host = nullptr;
}  // namespace

LevelManager* LevelManager::Instance() { return instance.get(); }
void LevelManager::SetHost(ILevelHost* h) { host = h; }
ILevelHost* LevelManager::Host() { return host; }

void LevelManager::Awake() { instance = this; }

void LevelManager::Start() {
  // Runs before registration, so the host hears of the level only after a derived manager has
  // built it.
  SetUpLevelEnvironment();
  if (host)
    host->RegisterLevelManager(this);
  else
    engine::Debug::LogError("No game manager to register the level manager with");
}

void LevelManager::SetUpLevelEnvironment() { ResetLevelState(); }

void LevelManager::ResetLevelState() { result = LevelResult::NotDecided; }

void LevelManager::EndGame(LevelResult levelResult) {
  if (result != LevelResult::NotDecided) {
    engine::Debug::LogWarning(fmt::format(
        "Level has already ended with result ${0} but another request for result ${1} is still "
        "being sent!",
        ToString(result), ToString(levelResult)));
    return;
  }
  // Set before the host is called, so a second request during the delay is already turned away.
  result = levelResult;
  if (host)
    host->DelayedEndgame(levelResult, kEndgameDelay);
  else
    engine::Debug::LogError("No game manager to end the level with");
}
