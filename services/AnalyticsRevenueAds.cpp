/*
 * Caches two service identifiers in static strings and turns an impression into one analytics
 * event. Init needs a current engine; SendEvent reads neither identifier, so it does not depend on
 * Init having run.
 */
#include "services/AnalyticsRevenueAds.h"

#include "platform/core/Engine.h"
#include "platform/services/IAnalyticsService.h"
#include "platform/services/IAttributionService.h"
#include "platform/services/Services.h"
#include "services/Analytics.h"

void AnalyticsRevenueAds::Init() {
  auto& services = engine::Engine::Current().System<engine::Services>();
  AppsflyerID = services.attribution().GetDeviceId();
  services.analytics().GetAppInstanceId([](std::optional<std::string> id) {
    // An absent id leaves FirebaseID as it was, which is empty at first, so readers must accept an
    // empty string until the service has answered.
    if (id) FirebaseID = *id;
  });
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat) {
  Analytics::LogEvent("ad_impression_vexon", {{"ad_platform", std::string("applovin")},
                                              {"ad_source", data.NetworkName},
                                              {"ad_unit_name", data.AdUnitIdentifier},
                                              {"currency", std::string("USD")},
                                              {"value", data.Revenue},
                                              {"placement", data.Placement},
                                              {"country_code", data.CountryCode},
                                              {"ad_format", data.AdFormat}});
}
