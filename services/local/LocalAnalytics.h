#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/IAnalyticsService.h"
#include "platform/services/MainThreadQueue.h"

class EventJournal;

// The analytics platform of a desktop run: events and user properties go to the journal
// ("analytics.jsonl" in the data folder). It is available when that file can be written;
// while collection is off, events are dropped. Answers come on the next frame.
class LocalAnalytics : public engine::IAnalyticsService {
 public:
  LocalAnalytics(std::shared_ptr<EventJournal> journal, engine::MainThreadQueue::Poster mainThread,
                 std::filesystem::path instanceIdFile);

  void CheckAndFixDependencies(std::function<void(engine::DependencyStatus)> onDone) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetSessionTimeout(std::chrono::seconds timeout) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name,
                const std::vector<engine::AnalyticsParameter>& parameters) override;
  void GetAppInstanceId(std::function<void(std::optional<std::string>)> onDone) override;

 private:
  std::shared_ptr<EventJournal> journal_;
  engine::MainThreadQueue::Poster mainThread_;
  std::filesystem::path instanceIdFile_;
  std::optional<std::string> instanceId_;
  bool collectionEnabled_ = true;
};
