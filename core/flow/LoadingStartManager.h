#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AppOpenAdManager;
namespace engine {
class AsyncOperation;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

// The start scene's manager: initialises the ads, loads the master scene in the start scene's
// place under the loading screen, fills the bar and fades the screen out once the master scene
// is in. It stays (invisible) for the whole run to show an app-open ad when the player comes
// back to the game.
class LoadingStartManager : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Image> imgLoading;
  // The loading screen destroyed after the fade; this component's own object stays.
  engine::Ref<engine::GameObject> loadingScreen;
  float timeLoading = 5.0f;
  int masterSceneIndex = 1;

  std::shared_ptr<engine::AsyncOperation> loadSceneAsync;
  AppOpenAdManager* appOpenAdManager = nullptr;

  static constexpr float kBarBeforeLoad = 0.9f;
  static constexpr float kBarFinishSeconds = 0.1f;
  static constexpr float kFadeSeconds = 0.2f;

  void Awake() override;
  void Start() override;
  // The engine reports the application going to the background (true) and back (false).
  void OnApplicationPause(bool pauseStatus);

 private:
  engine::Routine FadeLoading();
  // The bar completes and the loading screen fades out, then goes.
  void FadeOut();
};
