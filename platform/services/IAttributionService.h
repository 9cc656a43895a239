#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

using AttributionValues = std::vector<std::pair<std::string, std::string>>;

struct AdRevenueReport {
  std::string networkName;
  double revenue = 0.0;  // in `currency`
  std::string currency = "USD";
  AttributionValues parameters;
};

// The attribution service: install attribution and a few ad events.
class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void Initialize(const std::string& devKey, const std::string& appId) = 0;
  virtual std::string GetDeviceId() const = 0;
  virtual void TrackEvent(const std::string& name, const AttributionValues& values) = 0;
  virtual void LogAdRevenue(const AdRevenueReport& report) = 0;
};

}  // namespace engine
