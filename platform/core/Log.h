#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The engine's log. Output to stderr can be switched off (the game does so at creation);
// every entry is still captured, so tests and the driver see what was logged.
class Debug {
 public:
  static void Log(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);

  static bool logEnabled();
  static void SetLogEnabled(bool enabled);

  // Captured entries since the last Take (all levels).
  static std::vector<LogEntry> TakeCaptured();
  static const std::vector<LogEntry>& Captured();
  static void ClearCaptured();
  // Entries beyond this many are dropped oldest first.
  static constexpr size_t kCaptureLimit = 10000;
};

const char* ToString(LogLevel level);

}  // namespace engine
