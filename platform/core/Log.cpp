/*
 * Sends all three severities through Write, which stores the entry in one process-wide list and
 * prints it only while output is on. Captured returns a reference to that list, so later logging,
 * taking or clearing changes what its holder sees.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
bool outputOn = true;
std::vector<LogEntry>& Store() {
  static std::vector<LogEntry> entries;
  return entries;
}

void Write(LogLevel level, const std::string& text) {
  auto& s = Store();
  // Drops half at once rather than one per call: at 10000 entries the oldest 5000 go.
  if (s.size() >= Debug::kCaptureLimit) s.erase(s.begin(), s.begin() + s.size() / 2);
  s.push_back({level, text});
  if (outputOn) std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
}
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Log:
      return "log";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum.
  return "log";
}

void Debug::Log(const std::string& text) { Write(LogLevel::Log, text); }
void Debug::LogWarning(const std::string& text) { Write(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogLevel::Error, text); }
bool Debug::logEnabled() { return outputOn; }
void Debug::SetLogEnabled(bool enabled) { outputOn = enabled; }

std::vector<LogEntry> Debug::TakeCaptured() {
  std::vector<LogEntry> out;
  out.swap(Store());
  return out;
}
const std::vector<LogEntry>& Debug::Captured() { return Store(); }
void Debug::ClearCaptured() { Store().clear(); }

}  // namespace engine
