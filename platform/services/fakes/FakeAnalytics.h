/*
 * Stands in for an analytics SDK by keeping what it is told in public fields that a test reads
 * back. Setters and LogEvent take effect inside the call; only the two methods with callbacks go
 * through `answers` and can be held.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/IAnalyticsService.h"
#include "platform/services/fakes/FakeAnswers.h"

namespace engine {

// Records what the game reports; the dependency check and the app-instance id answer as
// scripted.
class FakeAnalytics : public IAnalyticsService {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const Event&) const = default;
  };

  std::vector<Event> events;
  // Setting one property twice keeps both pairs, the newest last.
  std::vector<std::pair<std::string, std::string>> userProperties;
  bool collectionEnabled = false;
  std::chrono::seconds sessionTimeout{0};
  int dependencyChecks = 0;
  FakeAnswers answers;

  DependencyStatus dependencyStatus = DependencyStatus::Available;
  // Set this to std::nullopt to have the callback receive no id.
  std::optional<std::string> appInstanceId = "fake-app-instance";

  std::vector<std::string> EventNames() const;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void SetSessionTimeout(std::chrono::seconds timeout) override { sessionTimeout = timeout; }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    userProperties.emplace_back(name, value);
  }
  // Events are recorded even while collectionEnabled is false, so a test must check that flag
  // separately.
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
  }
  void GetAppInstanceId(std::function<void(std::optional<std::string>)> onDone) override;
};

}  // namespace engine
