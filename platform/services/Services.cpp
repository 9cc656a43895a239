/*
 * Fills each service slot with a fake at construction and lets each be replaced later. The setters
 * all go through one helper, which takes ownership of the new service or builds a fake when given
 * null. So no slot is left empty, and the accessors can dereference without a check.
 */
#include "platform/services/Services.h"

#include "platform/services/fakes/FakeAdMediation.h"
#include "platform/services/fakes/FakeAnalytics.h"
#include "platform/services/fakes/FakeAppOpenAds.h"
#include "platform/services/fakes/FakeAttribution.h"
#include "platform/services/fakes/FakeHttpClient.h"
#include "platform/services/fakes/FakeNotifications.h"
#include "platform/services/fakes/FakePackageQuery.h"
#include "platform/services/fakes/FakeReachability.h"
#include "platform/services/fakes/FakeRemoteConfig.h"
#include "platform/services/fakes/FakeReview.h"
#include "platform/services/fakes/FakeUrlOpener.h"
#include "platform/services/fakes/FakeVibration.h"

namespace engine {

namespace {

// Fake has to be named at the call, while Interface is deduced from the slot. Assigning destroys
// the service that was there, so a reference taken earlier from an accessor dangles afterwards.
// Nothing is copied from the old service to the new one: an event handler set on the old one must
// be set again.
template <class Fake, class Interface>
void Install(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> service) {
  slot = service ? std::move(service) : std::make_unique<Fake>();
}

}  // namespace

// No service is handed another one here, so the order of construction carries no dependency.
Services::Services(Engine&)
    : adMediation_(std::make_unique<FakeAdMediation>()),
      appOpenAds_(std::make_unique<FakeAppOpenAds>()),
      analytics_(std::make_unique<FakeAnalytics>()),
      attribution_(std::make_unique<FakeAttribution>()),
      remoteConfig_(std::make_unique<FakeRemoteConfig>()),
      notifications_(std::make_unique<FakeNotifications>()),
      review_(std::make_unique<FakeReview>()),
      vibration_(std::make_unique<FakeVibration>()),
      reachability_(std::make_unique<FakeReachability>()),
      urlOpener_(std::make_unique<FakeUrlOpener>()),
      http_(std::make_unique<FakeHttpClient>()),
      packages_(std::make_unique<FakePackageQuery>()) {}

// Defined here because deleting through unique_ptr needs the complete interface types, which the
// fakes' headers bring in; the class's own header only forward declares them.
Services::~Services() = default;

// SetAdMediation(nullptr) builds a new FakeAdMediation with an empty call list and default script;
// it does not bring back the instance the constructor made.
void Services::SetAdMediation(std::unique_ptr<IAdMediationService> service) {
  Install<FakeAdMediation>(adMediation_, std::move(service));
}
void Services::SetAppOpenAds(std::unique_ptr<IAppOpenAdService> service) {
  Install<FakeAppOpenAds>(appOpenAds_, std::move(service));
}
void Services::SetAnalytics(std::unique_ptr<IAnalyticsService> service) {
  Install<FakeAnalytics>(analytics_, std::move(service));
}
void Services::SetAttribution(std::unique_ptr<IAttributionService> service) {
  Install<FakeAttribution>(attribution_, std::move(service));
}
void Services::SetRemoteConfig(std::unique_ptr<IRemoteConfigService> service) {
  Install<FakeRemoteConfig>(remoteConfig_, std::move(service));
}
void Services::SetNotifications(std::unique_ptr<INotificationService> service) {
  Install<FakeNotifications>(notifications_, std::move(service));
}
void Services::SetReview(std::unique_ptr<IReviewService> service) {
  Install<FakeReview>(review_, std::move(service));
}
void Services::SetVibration(std::unique_ptr<IVibrationService> service) {
  Install<FakeVibration>(vibration_, std::move(service));
}
void Services::SetReachability(std::unique_ptr<IReachability> service) {
  Install<FakeReachability>(reachability_, std::move(service));
}
void Services::SetUrlOpener(std::unique_ptr<IUrlOpener> service) {
  Install<FakeUrlOpener>(urlOpener_, std::move(service));
}
void Services::SetHttp(std::unique_ptr<IHttpClient> service) {
  Install<FakeHttpClient>(http_, std::move(service));
}
void Services::SetPackages(std::unique_ptr<IPackageQuery> service) {
  Install<FakePackageQuery>(packages_, std::move(service));
}

}  // namespace engine
