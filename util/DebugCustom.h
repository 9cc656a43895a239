#pragma once

// The game's own debug logger. It accepts anything and writes nothing in this build.
class DebugCustom {
 public:
  template <class... Values>
  static void Log(const Values&...) {}
  template <class... Values>
  static void LogError(const Values&...) {}
  template <class... Values>
  static void LogColor(const Values&...) {}
};
