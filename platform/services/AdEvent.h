#pragma once

#include <string>

namespace engine {

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec, AppOpen };

enum class AdEventType {
  Loaded,
  LoadFailed,
  Displayed,
  DisplayFailed,
  Clicked,
  Hidden,  // a full-screen ad was closed
  RevenuePaid,
  ReceivedReward,
};

enum class AdErrorCode {
  None,
  Unspecified,
  NoFill,
  NoNetwork,
  NetworkError,
  NetworkTimeout,
  AdNotReady,
  FullscreenAdAlreadyShowing,
};

const char* ToString(AdKind kind);
const char* ToString(AdEventType type);
const char* ToString(AdErrorCode code);

struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0.0;  // US dollars, for RevenuePaid
};

struct AdError {
  AdErrorCode code = AdErrorCode::None;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// One event of an ad service, delivered on the main thread.
struct AdEvent {
  AdKind kind = AdKind::Interstitial;
  AdEventType type = AdEventType::Loaded;
  AdInfo info;
  AdError error;    // LoadFailed, DisplayFailed
  AdReward reward;  // ReceivedReward
};

// What the mediation service reports once initialised.
struct AdSdkConfiguration {
  std::string countryCode;
};

}  // namespace engine
