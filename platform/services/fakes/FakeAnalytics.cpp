/*
 * Gives the two callback results of the analytics fake, reading the scripted value when the answer
 * runs, so a test can change it while held.
 */
#include "platform/services/fakes/FakeAnalytics.h"

namespace engine {

std::vector<std::string> FakeAnalytics::EventNames() const {
  std::vector<std::string> names;
  for (const Event& e : events) names.push_back(e.name);
  return names;
}

void FakeAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  // Counted when asked, even if the answer is held.
  ++dependencyChecks;
  answers.Answer([this, onDone] {
    if (onDone) onDone(dependencyStatus);
  });
}

void FakeAnalytics::GetAppInstanceId(std::function<void(std::optional<std::string>)> onDone) {
  answers.Answer([this, onDone] {
    if (onDone) onDone(appInstanceId);
  });
}

}  // namespace engine
