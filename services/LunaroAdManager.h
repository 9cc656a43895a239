#pragma once

#include <functional>
#include <string>

#include "services/AdManager.h"

// The advertising facade every screen calls. A rewarded request that cannot show anything
// tells the player so ("No Video!", "No Internet!").
class LunaroAdManager {
 public:
  static void Init();
  static RewardAdStatus ShowAdsReward(std::function<void(int)> onRewarded,
                                      const std::string& placement, bool isAutoLog);
  static void ShowInterstitial(const std::string& placement);
  static void LoadBannerAds();
};
