/*
 * Implements the analytics interface by writing events, settings and user properties to the shared
 * EventJournal. Questions with an answer take a callback, which is posted to the main-thread queue
 * instead of being called directly. The posted callbacks capture values and not this object, so
 * they do not depend on its lifetime.
 */
#include "services/local/LocalAnalytics.h"

#include <variant>

#include "services/local/EventJournal.h"
#include "services/local/InstallationId.h"

using Source = EventJournal::Source;

LocalAnalytics::LocalAnalytics(std::shared_ptr<EventJournal> journal,
                               engine::MainThreadQueue::Poster mainThread,
                               std::filesystem::path instanceIdFile)
    : journal_(std::move(journal)),
      mainThread_(std::move(mainThread)),
      instanceIdFile_(std::move(instanceIdFile)) {}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(engine::DependencyStatus)> onDone) {
  const bool writable = journal_->Writable(Source::Analytics);
  mainThread_.Post([onDone, writable] {
    if (onDone)
      onDone(writable ? engine::DependencyStatus::Available
                      : engine::DependencyStatus::Unavailable);
  });
}

// Stops LogEvent only; settings and user properties are still recorded while collection is off.
void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  collectionEnabled_ = enabled;
  journal_->RecordSetting(Source::Analytics, "analytics_collection_enabled", enabled);
}

void LocalAnalytics::SetSessionTimeout(std::chrono::seconds timeout) {
  journal_->RecordSetting(Source::Analytics, "session_timeout_seconds",
                          static_cast<int64_t>(timeout.count()));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  journal_->RecordUserProperty(name, value);
}

void LocalAnalytics::LogEvent(const std::string& name,
                              const std::vector<engine::AnalyticsParameter>& parameters) {
  if (!collectionEnabled_) return;
  // Starts as an object so that an event without parameters still carries one. When a name occurs
  // twice, the later value wins.
  EventJournal::Json params = EventJournal::Json::object();
  for (const auto& p : parameters)
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
  journal_->RecordEvent(Source::Analytics, name, std::move(params));
}

void LocalAnalytics::GetAppInstanceId(std::function<void(std::optional<std::string>)> onDone) {
  // Kept after the first call, so the id stays the same for this object even if the file cannot be
  // written.
  if (!instanceId_) instanceId_ = LoadOrCreateInstallationId(instanceIdFile_);
  mainThread_.Post([onDone, id = instanceId_] {
    if (onDone) onDone(id);
  });
}
