/*
 * Starts loading the master scene in the background, then copies the load's progress to the bar on
 * each update.
 */
#include "content/BootLoader.h"

#include "content/Boot.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

void BootLoader::Start() {
  loadSceneAsync = engine::Engine::Current().scenes().LoadSceneAsync(kMasterSceneIndex,
                                                                     engine::LoadSceneMode::Single);
}

void BootLoader::Update() {
  if (imgLoading && loadSceneAsync) imgLoading->SetFillAmount(loadSceneAsync->progress());
}
