#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/AdEvent.h"

namespace engine {

enum class AdViewPosition { BottomCenter, TopCenter, Centered };

// The ad mediation service: full-screen ads (interstitials, rewarded videos, rewarded
// interstitials) kept loaded per ad unit, and ad views (banners, medium rectangles). Every
// outcome arrives as an AdEvent on the main thread through the one event handler.
class IAdMediationService {
 public:
  using EventHandler = std::function<void(const AdEvent&)>;
  using InitializedHandler = std::function<void(const AdSdkConfiguration&)>;

  virtual ~IAdMediationService() = default;

  virtual void SetEventHandler(EventHandler handler) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void Initialize(InitializedHandler onInitialized) = 0;
  virtual bool IsInitialized() const = 0;

  // kind: Interstitial, Rewarded or RewardedInterstitial.
  virtual void LoadAd(AdKind kind, const std::string& adUnit) = 0;
  virtual bool IsAdReady(AdKind kind, const std::string& adUnit) const = 0;
  virtual void ShowAd(AdKind kind, const std::string& adUnit, const std::string& placement) = 0;

  // kind: Banner or MRec. Colours are 0xRRGGBBAA.
  virtual void CreateAdView(AdKind kind, const std::string& adUnit, AdViewPosition position) = 0;
  virtual void SetAdViewBackgroundColor(const std::string& adUnit, uint32_t rgba) = 0;
  virtual void ShowAdView(const std::string& adUnit) = 0;
  virtual void HideAdView(const std::string& adUnit) = 0;
};

}  // namespace engine
