/*
 * Keeps attribution calls in public fields for a test to read, with each call taking effect at
 * once and no delayed answers.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/services/IAttributionService.h"

namespace engine {

// Records the attribution calls.
class FakeAttribution : public IAttributionService {
 public:
  struct Event {
    std::string name;
    AttributionValues values;
    bool operator==(const Event&) const = default;
  };

  std::string deviceId = "fake-device-id";
  std::string devKey;
  std::string appId;
  bool initialized = false;
  std::vector<Event> events;
  std::vector<AdRevenueReport> revenues;

  // A second call overwrites the key and app id.
  void Initialize(const std::string& key, const std::string& app) override {
    devKey = key;
    appId = app;
    initialized = true;
  }
  std::string GetDeviceId() const override { return deviceId; }
  // Recorded whether or not Initialize has run, so a test of the call order must look at
  // `initialized`.
  void TrackEvent(const std::string& name, const AttributionValues& values) override {
    events.push_back({name, values});
  }
  void LogAdRevenue(const AdRevenueReport& report) override { revenues.push_back(report); }
};

}  // namespace engine
