/*
 * Takes the player from the loading screen to the master scene, then stays to show app-open ads.
 * Start launches the scene load and the bar's tween side by side. When the tween ends, a coroutine
 * waits for the load, so with a bar the screen fades only after both are done; without one, only
 * the load counts.
 */
#include "core/flow/LoadingStartManager.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "services/AppOpenAdManager.h"
#include "services/MaxMediationController.h"

void LoadingStartManager::Awake() {
  appOpenAdManager = AppOpenAdManager::Instance();
  engine::Engine::Current().System<engine::Application>().AddPauseListener(
      this, [self = engine::Ref<LoadingStartManager>(this)](bool paused) {
        if (LoadingStartManager* m = self.get()) m->OnApplicationPause(paused);
      });
}

void LoadingStartManager::Start() {
  MaxMediationController::InitializeSdk([](const engine::AdSdkConfiguration&) {
    if (AppOpenAdManager* ads = AppOpenAdManager::Instance()) ads->LoadAd();
  });
  // Marked before the load starts, because a Single load removes the current scene and would take
  // this object and its coroutine along.
  engine::DontDestroyOnLoad(gameObject());
  loadSceneAsync = engine::Engine::Current().scenes().LoadSceneAsync(masterSceneIndex,
                                                                     engine::LoadSceneMode::Single);

  engine::Image* bar = imgLoading.get();
  if (!bar) {
    StartCoroutine(FadeLoading());
    return;
  }
  bar->SetFillAmount(0.0f);
  engine::Ref<LoadingStartManager> self = this;
  engine::UiTweens::FillAmount(bar, kBarBeforeLoad, timeLoading)
      .SetEase(engine::Ease::OutQuint)
      .OnComplete([self] {
        if (LoadingStartManager* m = self.get()) m->StartCoroutine(m->FadeLoading());
      });
}

namespace {
// The lambda shares ownership of the load, keeping it alive while the coroutine waits. A null load
// counts as finished.
engine::WaitUntil Loaded(std::shared_ptr<engine::AsyncOperation> load) {
  return engine::WaitUntil{[load] { return !load || load->isDone(); }};
}
}  // namespace

engine::Routine LoadingStartManager::FadeLoading() {
  co_await Loaded(loadSceneAsync);
  FadeOut();
}

void LoadingStartManager::FadeOut() {
  if (engine::Image* bar = imgLoading.get())
    engine::UiTweens::FillAmount(bar, 1.0f, kBarFinishSeconds);
  // The callback captures a reference to the screen rather than this component, and checks it when
  // the fade ends.
  engine::Ref<engine::GameObject> screen = loadingScreen;
  auto done = [screen] {
    if (engine::GameObject* go = screen.get()) engine::Destroy(go);
  };
  if (engine::CanvasGroup* g = group.get())
    engine::UiTweens::Fade(g, 0.0f, kFadeSeconds).OnComplete(done);
  else
    done();
}

void LoadingStartManager::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) return;
  AppOpenAdManager* ads = appOpenAdManager ? appOpenAdManager : AppOpenAdManager::Instance();
  if (!ads) return;
  // A resume that finds the flag off shows no ad, but the next line turns it on, so switching it
  // off skips one resume.
  if (ads->IsShowAds()) ads->ShowAdIfAvailable();
  ads->SetIsShowAds(true);
}
