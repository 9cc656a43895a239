#pragma once

#include <string>

enum class AdFormat { interstitial = 0, video_rewarded = 1, banner = 2 };

// One paid ad impression, as the ad layer reports it.
struct ImpressionData {
  std::string CountryCode;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string Placement;
  double Revenue = 0.0;  // US dollars
  std::string AdFormat;  // "interstitial", "video_reward" or "banner"
};

// Turns each paid ad impression into an analytics event with its revenue.
class AnalyticsRevenueAds {
 public:
  static inline std::string AppsflyerID;  // the attribution service's device id
  static inline std::string FirebaseID;   // the analytics service's app-instance id

  static void Init();
  // "ad_impression_vexon" with the impression's eight parameters; nothing while the analytics
  // platform is not initialised.
  static void SendEvent(const ImpressionData& data, AdFormat type);
};
