#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/IAttributionService.h"

class EventJournal;

// The attribution service of a desktop run: a device id kept in the data folder, and every
// event and ad revenue written to the journal ("attribution.jsonl").
class LocalAttribution : public engine::IAttributionService {
 public:
  LocalAttribution(std::shared_ptr<EventJournal> journal, std::filesystem::path deviceIdFile);

  void Initialize(const std::string& devKey, const std::string& appId) override;
  std::string GetDeviceId() const override;
  void TrackEvent(const std::string& name, const engine::AttributionValues& values) override;
  void LogAdRevenue(const engine::AdRevenueReport& report) override;

 private:
  std::shared_ptr<EventJournal> journal_;
  std::filesystem::path deviceIdFile_;
  mutable std::string deviceId_;
};
