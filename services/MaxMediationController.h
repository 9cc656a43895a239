#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/services/AdEvent.h"
#include "services/AnalyticsRevenueAds.h"

namespace engine {
class IAdMediationService;
}
class AdManager;

// Flags of the ad kinds in use.
enum TypeAdsMax : int { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };

// The wrapper around the ad mediation service: initialises it, keeps one ad of each kind in
// use loaded, retries failed loads after 2, 4, 8 … 64 seconds, forwards rewards to the ad
// manager and reports paid impressions. Lives on the ad manager's object.
class MaxMediationController : public engine::Component {
 public:
  engine::Ref<AdManager> adsManager;
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;
  int TypeAdsUse = Inter | Banner | Reward;  // scene data

  // Taken from AdManagerSettings at Init.
  std::string MaxSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string RewardedInterstitialAdUnitId;
  std::string BannerAdUnitId;
  std::string MRecAdUnitId;

  void Awake() override;
  void OnDestroy() override;

  // Once per run.
  void Init();

  bool IsInterstitialReady() const;
  bool IsRewardedAdReady() const;
  bool IsRewardedInterstitialAdReady() const;
  void LoadInterstitial();
  void LoadRewardedAd();
  // Only when none is ready.
  void LoadRewardedInterstitialAd();
  // Each shows only a ready ad.
  void ShowInterstitial(const std::string& placement);
  void ShowRewardedAd(const std::string& placeId);
  void ShowRewardedInterstitialAd(const std::string& placement);

  bool ShowBanner() { return true; }
  void HideBanner();
  void ToggleMRecVisibility();

  const std::string& countryCode() const { return countryCode_; }

  // From a Show call until the ad is hidden or fails to show: while one is up, another Show is
  // ignored, so it cannot take the reward listener of the one showing.
  bool IsShowingAd() const { return showing_; }
  engine::AdKind showingKind() const { return showingKind_; }

  // 2^min(6, attempt) seconds.
  static double RetryDelay(int attempt);
  // Sets the mediation user id (the attribution device id) and the SDK key, then initialises
  // the service; the start scene uses it for app-open ads.
  static void InitializeSdk(std::function<void(const engine::AdSdkConfiguration&)> onInitialized);

 private:
  void OnSdkInitialized(const engine::AdSdkConfiguration& configuration);
  void OnAdEvent(const engine::AdEvent& event);
  void OnInterstitialEvent(const engine::AdEvent& event);
  void OnRewardedEvent(const engine::AdEvent& event);
  void OnRewardedInterstitialEvent(const engine::AdEvent& event);
  void OnBannerEvent(const engine::AdEvent& event);
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRec();
  void ReportRevenue(const engine::AdEvent& event, const char* format, AdFormat type);
  // The ad manager's reward listener goes with the ad shown now and is called at most once,
  // whether the reward comes before or after the close.
  void TakeRewardListener(engine::AdKind kind);
  void GrantReward(engine::AdKind kind);
  // False (and logged) when an ad is up already; else marks `kind` as the one showing.
  bool BeginShow(engine::AdKind kind);
  void EndShow(engine::AdKind kind);
  engine::Routine LoadAfter(double seconds, engine::AdKind kind);
  engine::IAdMediationService& Mediation() const;

  int subscribed_ = 0;  // TypeAdsMax flags of the kinds whose events are handled
  bool initCalled_ = false;
  bool sdkInitialized_ = false;
  std::string countryCode_;
  engine::AdKind rewardKind_ = engine::AdKind::Rewarded;
  bool rewardPending_ = false;
  std::function<void(int)> rewardListener_;
  bool showing_ = false;
  engine::AdKind showingKind_ = engine::AdKind::Rewarded;
};
