/*
 * Maps the ad enums to fixed names, one switch per enum, each spelled like its enumerator.
 */
#include "platform/services/AdEvent.h"

namespace engine {

// Returns string literals, so the caller may keep the pointer and must not free it; the same goes
// for the two overloads below.
const char* ToString(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "Interstitial";
    case AdKind::Rewarded:
      return "Rewarded";
    case AdKind::RewardedInterstitial:
      return "RewardedInterstitial";
    case AdKind::Banner:
      return "Banner";
    case AdKind::MRec:
      return "MRec";
    case AdKind::AppOpen:
      return "AppOpen";
  }
  // Reached only by a value outside the enumerators, such as a bad cast. Leaving out a `default`
  // lets compilers warn when an enumerator is added without its name here.
  return "?";
}

const char* ToString(AdEventType type) {
  switch (type) {
    case AdEventType::Loaded:
      return "Loaded";
    case AdEventType::LoadFailed:
      return "LoadFailed";
    case AdEventType::Displayed:
      return "Displayed";
    case AdEventType::DisplayFailed:
      return "DisplayFailed";
    case AdEventType::Clicked:
      return "Clicked";
    case AdEventType::Hidden:
      return "Hidden";
    case AdEventType::RevenuePaid:
      return "RevenuePaid";
    case AdEventType::ReceivedReward:
      return "ReceivedReward";
  }
  return "?";
}

// None has a name of its own, so an AdError left at its default prints as "None", not "?".
const char* ToString(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::None:
      return "None";
    case AdErrorCode::Unspecified:
      return "Unspecified";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::NoNetwork:
      return "NoNetwork";
    case AdErrorCode::NetworkError:
      return "NetworkError";
    case AdErrorCode::NetworkTimeout:
      return "NetworkTimeout";
    case AdErrorCode::AdNotReady:
      return "AdNotReady";
    case AdErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
  }
  return "?";
}

}  // namespace engine
