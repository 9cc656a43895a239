#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class MaxMediationController;

// Result of a rewarded request.
enum class RewardAdStatus {
  NoInternet = 0,
  ShowVideoReward = 1,
  ShowInterstitialReward = 2,
  NoVideoNoInterstitialReward = 3,
};

const char* ToString(RewardAdStatus status);

// Decides what a rewarded request shows (a rewarded video, or an interstitial in its place)
// and logs the outcome. One for the whole run: the first wins and registers as the
// advertisement service; later ones destroy themselves.
class AdManager : public engine::Component {
 public:
  // The first ad manager; null once it is gone.
  static AdManager* Instance();
  // The registered advertisement service, which holds the listeners.
  static AdManager* RegisteredAdService();
  // The object template "AdManager": the ad manager with its mediation wrapper.
  static void RegisterTemplate();

  MaxMediationController* MaxMediation() const { return maxMediation.get(); }
  engine::Ref<MaxMediationController> maxMediation;  // on the same object unless set

  std::function<void()> onLoaded;
  std::function<void()> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  std::function<void()> onLeavingApplication;
  std::function<void(int)> onGetReward;

  void Awake() override;
  void OnDestroy() override;

  void Init();
  // id 2: rewarded video, 1: interstitial (each loads one when none is ready), 0: no ad.
  bool IsInterstitialLoaded(int id);
  bool ShowInterstitial(const std::string& placement, int id);
  bool ShowInterstitial(const std::string& placement, int id, std::function<void()> onOpened,
                        std::function<void()> onClosedListener,
                        std::function<void()> onLeavingApplicationListener,
                        std::function<void(int)> onGetRewardListener);
  RewardAdStatus ShowAdsReward(std::function<void(int)> OnRewarded, const std::string& placement,
                               bool isAutoLog);

  bool ShowBanner(int bannerId);
  bool HideBanner(int bannerId);
  bool HideInterstitial() { return false; }
  void RegisterBannerListener() {}
  // Not offered by this ad layer: each throws std::logic_error.
  float GetBannerHeight();
  float GetBannerWidth();
  void LoadInterstitial();
  void OnBack();

 private:
  bool isRegistered = false;
};
