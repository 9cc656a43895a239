#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};

enum class DependencyStatus { Available, Unavailable };

// The analytics service. Answers arrive on the main thread.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // Starts the service; the answer says whether it can be used.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // Parameters in the order given; none is fine.
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
  // The service's id for this installation; none on failure.
  virtual void GetAppInstanceId(std::function<void(std::optional<std::string>)> onDone) = 0;
};

}  // namespace engine
