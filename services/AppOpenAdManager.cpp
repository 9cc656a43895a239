/*
 * Keeps an app-open ad loaded by reacting to service events: LoadAd starts a request, OnAdEvent
 * records the outcome, and BeginFrame fires the retry that a failed load scheduled. Times come
 * from the engine's unscaled clock, and a negative loadTime_ or retryAt_ means there is none.
 * isShowingAd_ follows the Displayed event, not the call to ShowAd.
 */
#include "services/AppOpenAdManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/IAppOpenAdService.h"
#include "platform/services/Services.h"
#include "services/AdManagerSettings.h"
#include "services/MaxMediationController.h"

using engine::AdEventType;

AppOpenAdManager::AppOpenAdManager(engine::Engine& engine) : engine_(engine) {}

AppOpenAdManager::~AppOpenAdManager() = default;

AppOpenAdManager* AppOpenAdManager::Instance() {
  return &engine::Engine::Current().System<AppOpenAdManager>();
}

double AppOpenAdManager::Now() const { return engine_.clock().unscaledTime; }

bool AppOpenAdManager::IsAdAvailable() const {
  // An ad loaded at second 100 counts until just before 14500, and only while the service still
  // holds it.
  return loadTime_ >= 0.0 && Now() - loadTime_ < kAdLifetimeSeconds &&
         engine_.System<engine::Services>().appOpenAds().IsAdAvailable();
}

void AppOpenAdManager::LoadAd() {
  if (isLoading_ || IsAdAvailable()) return;
  const std::string& unit = engine_.System<AdManagerSettings>().appOpenAdUnitId;
  if (unit.empty()) {
    engine::Debug::LogWarning("AppOpenAdManager: no app-open ad unit is configured");
    return;
  }
  auto& service = engine_.System<engine::Services>().appOpenAds();
  if (!subscribed_) {
    subscribed_ = true;
    // The service can call after this object is gone; the expired weak pointer then stops the
    // handler before it touches any member.
    service.SetEventHandler([this, alive = std::weak_ptr<int>(alive_)](const engine::AdEvent& e) {
      if (!alive.expired()) OnAdEvent(e);
    });
  }
  // Set before the request, so an event raised inside LoadAd can clear it again.
  isLoading_ = true;
  retryAt_ = -1.0;
  service.LoadAd(unit);
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (isShowingAd_) return;
  if (!IsAdAvailable()) {
    LoadAd();
    return;
  }
  engine_.System<engine::Services>().appOpenAds().ShowAd();
}

void AppOpenAdManager::OnAdEvent(const engine::AdEvent& event) {
  switch (event.type) {
    case AdEventType::Loaded:
      isLoading_ = false;
      loadTime_ = Now();
      retryAttempt_ = 0;
      break;
    case AdEventType::LoadFailed:
      isLoading_ = false;
      ++retryAttempt_;
      retryAt_ = Now() + MaxMediationController::RetryDelay(retryAttempt_);
      break;
    case AdEventType::Displayed:
      isShowingAd_ = true;
      break;
    case AdEventType::DisplayFailed:
      isShowingAd_ = false;
      // Refused while another ad was on screen, the loaded one is still there.
      if (!engine_.System<engine::Services>().appOpenAds().IsAdAvailable()) {
        loadTime_ = -1.0;
        LoadAd();
      }
      break;
    case AdEventType::Hidden:
      isShowingAd_ = false;
      // Must come before LoadAd, which returns at once while an ad still counts as available.
      loadTime_ = -1.0;
      LoadAd();
      break;
    default:
      break;
  }
}

void AppOpenAdManager::BeginFrame() {
  if (retryAt_ >= 0.0 && Now() >= retryAt_) {
    // Cleared first so one scheduled retry fires once; another failure sets a new time.
    retryAt_ = -1.0;
    LoadAd();
  }
}
