/*
 * Implements attribution as a record: initialisation, events and ad revenue are turned into JSON
 * and handed to the shared EventJournal. The device id is the only state built up here, and it is
 * created on demand.
 */
#include "services/local/LocalAttribution.h"

#include "services/local/EventJournal.h"
#include "services/local/InstallationId.h"

using Source = EventJournal::Source;

LocalAttribution::LocalAttribution(std::shared_ptr<EventJournal> journal,
                                   std::filesystem::path deviceIdFile)
    : journal_(std::move(journal)), deviceIdFile_(std::move(deviceIdFile)) {}

void LocalAttribution::Initialize(const std::string& devKey, const std::string& appId) {
  // The key itself stays out of the record.
  journal_->RecordSetting(Source::Attribution, "initialized",
                          {{"appId", appId}, {"devKeyLength", devKey.size()}});
}

// Const for callers, yet the first call reads or creates the id and stores it in the mutable
// `deviceId_`. Later calls return that copy, so the id does not change even when the file cannot
// be kept.
std::string LocalAttribution::GetDeviceId() const {
  if (deviceId_.empty()) deviceId_ = LoadOrCreateInstallationId(deviceIdFile_);
  return deviceId_;
}

void LocalAttribution::TrackEvent(const std::string& name,
                                  const engine::AttributionValues& values) {
  EventJournal::Json params = EventJournal::Json::object();
  for (const auto& [key, value] : values) params[key] = value;
  journal_->RecordEvent(Source::Attribution, name, std::move(params));
}

void LocalAttribution::LogAdRevenue(const engine::AdRevenueReport& report) {
  EventJournal::Json params = EventJournal::Json::object();
  params["network"] = report.networkName;
  params["revenue"] = report.revenue;
  params["currency"] = report.currency;
  // Copied last, so a parameter named like one of the fields above replaces it.
  for (const auto& [key, value] : report.parameters) params[key] = value;
  journal_->RecordEvent(Source::Attribution, "ad_revenue", std::move(params));
}
