#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"

namespace engine {
class Engine;
struct AdEvent;
}  // namespace engine

// App-open ads: one kept loaded (an ad older than four hours counts as gone), shown when the
// player comes back to the game. Failed loads retry after 2, 4, 8 … 64 s; each shown ad is
// followed by the next load. IsShowAds is cleared by the ad layer before an interstitial or a
// rewarded video, so returning from one shows no app-open ad. One per engine, made on first use.
class AppOpenAdManager : public engine::EngineSystem {
 public:
  explicit AppOpenAdManager(engine::Engine& engine);
  ~AppOpenAdManager() override;

  static AppOpenAdManager* Instance();

  void LoadAd();
  void ShowAdIfAvailable();
  bool IsAdAvailable() const;
  bool isShowingAd() const { return isShowingAd_; }

  bool IsShowAds() const { return isShowAds_; }
  void SetIsShowAds(bool value) { isShowAds_ = value; }

  void BeginFrame() override;

  static constexpr double kAdLifetimeSeconds = 4 * 3600.0;

 private:
  void OnAdEvent(const engine::AdEvent& event);
  double Now() const;

  engine::Engine& engine_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool subscribed_ = false;
  bool isShowAds_ = true;
  bool isLoading_ = false;
  bool isShowingAd_ = false;
  double loadTime_ = -1.0;  // unscaled seconds; negative: none loaded
  int retryAttempt_ = 0;
  double retryAt_ = -1.0;
};
