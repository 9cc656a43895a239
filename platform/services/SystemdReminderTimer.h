#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/services/IReminderTimer.h"

namespace engine {

// Reminders as transient timers of the user's service manager: Arm starts
//   systemd-run --user --unit=<prefix>-<id> --on-calendar=<UTC time> --timer-property=
//   AccuracySec=1s --collect --quiet -- <show program> <show args…> <title> <text>
// directly (posix_spawn, no shell, the texts as their own arguments), Disarm stops the
// timer with systemctl --user stop. Available only where the user manager's socket exists.
class SystemdReminderTimer : public IReminderTimer {
 public:
  // `show`: the program and leading arguments that put a notification on screen; the title
  // and text follow them. `unitPrefix` keeps one installation's timers apart from another's.
  SystemdReminderTimer(std::vector<std::string> show, std::string unitPrefix);
  ~SystemdReminderTimer() override;

  // A user service manager is running for this session.
  static bool Available();

  bool Arm(int id, std::chrono::system_clock::time_point fireTime, const std::string& title,
           const std::string& text) override;
  void Disarm(int id) override;

  // The argument lists Arm and Disarm start.
  std::vector<std::string> ArmArgv(int id, std::chrono::system_clock::time_point fireTime,
                                   const std::string& title, const std::string& text) const;
  std::vector<std::string> DisarmArgv(int id) const;

 private:
  // With `waitForExit`, true only when the program ended with status 0 within 2 s.
  bool Spawn(const std::vector<std::string>& argv, bool waitForExit);
  void Reap();

  std::vector<std::string> show_;
  std::string unitPrefix_;
  std::vector<pid_t> children_;
};

}  // namespace engine
