/*
 * Owns one object for each of twelve service interfaces and hands them out by reference. Callers
 * reach a service through its accessor, and the matching setter swaps the object behind it. Both
 * work on the same pointer, so a swap is seen by the next accessor call.
 */
#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"

namespace engine {

// Forward declarations are enough because the class only holds pointers and returns references.
// Code that calls a method on a service must include that interface's own header.
class Engine;
class IAdMediationService;
class IAppOpenAdService;
class IAnalyticsService;
class IAttributionService;
class IRemoteConfigService;
class INotificationService;
class IReviewService;
class IVibrationService;
class IReachability;
class IUrlOpener;
class IHttpClient;
class IPackageQuery;

// The outside services the game talks to, one implementation of each, reached through
// Engine::Current().System<Services>(). Each starts as its fake (see platform/services/fakes),
// so a bare engine runs with no network, ads or desktop; the app installs the real ones.
// Setting null puts the fake back.
class Services : public EngineSystem {
 public:
  explicit Services(Engine& engine);
  // Must stay out of line: a destructor generated in this header would have to delete incomplete
  // types.
  ~Services() override;

  // The accessors are const yet give mutable services, since a const unique_ptr does not make its
  // pointee const. Fetch the service again after a setter call instead of keeping the reference.
  IAdMediationService& adMediation() const { return *adMediation_; }
  IAppOpenAdService& appOpenAds() const { return *appOpenAds_; }
  IAnalyticsService& analytics() const { return *analytics_; }
  IAttributionService& attribution() const { return *attribution_; }
  IRemoteConfigService& remoteConfig() const { return *remoteConfig_; }
  INotificationService& notifications() const { return *notifications_; }
  IReviewService& review() const { return *review_; }
  IVibrationService& vibration() const { return *vibration_; }
  IReachability& reachability() const { return *reachability_; }
  IUrlOpener& urlOpener() const { return *urlOpener_; }
  IHttpClient& http() const { return *http_; }
  IPackageQuery& packages() const { return *packages_; }

  // The setters take ownership, so the caller's pointer is empty after the move. To go on
  // scripting a fake, take a raw pointer before handing it over; it stays valid until that slot is
  // set again or this object is destroyed.
  void SetAdMediation(std::unique_ptr<IAdMediationService> service);
  void SetAppOpenAds(std::unique_ptr<IAppOpenAdService> service);
  void SetAnalytics(std::unique_ptr<IAnalyticsService> service);
  void SetAttribution(std::unique_ptr<IAttributionService> service);
  void SetRemoteConfig(std::unique_ptr<IRemoteConfigService> service);
  void SetNotifications(std::unique_ptr<INotificationService> service);
  void SetReview(std::unique_ptr<IReviewService> service);
  void SetVibration(std::unique_ptr<IVibrationService> service);
  void SetReachability(std::unique_ptr<IReachability> service);
  void SetUrlOpener(std::unique_ptr<IUrlOpener> service);
  void SetHttp(std::unique_ptr<IHttpClient> service);
  void SetPackages(std::unique_ptr<IPackageQuery> service);

 private:
  // Not null once the constructor has run. Members are destroyed in reverse order, packages_ first
  // and adMediation_ last.
  std::unique_ptr<IAdMediationService> adMediation_;
  std::unique_ptr<IAppOpenAdService> appOpenAds_;
  std::unique_ptr<IAnalyticsService> analytics_;
  std::unique_ptr<IAttributionService> attribution_;
  std::unique_ptr<IRemoteConfigService> remoteConfig_;
  std::unique_ptr<INotificationService> notifications_;
  std::unique_ptr<IReviewService> review_;
  std::unique_ptr<IVibrationService> vibration_;
  std::unique_ptr<IReachability> reachability_;
  std::unique_ptr<IUrlOpener> urlOpener_;
  std::unique_ptr<IHttpClient> http_;
  std::unique_ptr<IPackageQuery> packages_;
};

}  // namespace engine
