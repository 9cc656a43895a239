/*
 * Sets and cancels desktop reminders by running systemd's command-line tools as child processes.
 * Arm and Disarm both check Available, build an argument list and pass it to Spawn; Arm waits for
 * the exit status, Disarm does not. Children not collected on the spot go into a list that Reap
 * clears on the next Spawn or on destruction.
 */
#include "platform/services/SystemdReminderTimer.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

SystemdReminderTimer::SystemdReminderTimer(std::vector<std::string> show, std::string unitPrefix)
    : show_(std::move(show)), unitPrefix_(std::move(unitPrefix)) {}

SystemdReminderTimer::~SystemdReminderTimer() { Reap(); }

bool SystemdReminderTimer::Available() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::error_code ec;
  // The error_code overload makes an unreadable path count as unavailable instead of throwing.
  return std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

std::vector<std::string> SystemdReminderTimer::ArmArgv(
    int id, std::chrono::system_clock::time_point fireTime, const std::string& title,
    const std::string& text) const {
  // The calendar time has whole seconds and is written in UTC with its suffix, so the user's time
  // zone and daylight saving cannot shift it.
  const std::time_t t = std::chrono::system_clock::to_time_t(fireTime);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char when[64];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
  std::vector<std::string> argv = {"systemd-run",
                                   "--user",
                                   "--unit=" + unitPrefix_ + "-" + std::to_string(id),
                                   std::string("--on-calendar=") + when,
                                   "--timer-property=AccuracySec=1s",
                                   "--collect",
                                   "--quiet",
                                   "--"};
  // Follows the "--" that ends systemd-run's own options, so a title starting with a dash is still
  // passed on as text.
  argv.insert(argv.end(), show_.begin(), show_.end());
  argv.push_back(title);
  argv.push_back(text);
  return argv;
}

std::vector<std::string> SystemdReminderTimer::DisarmArgv(int id) const {
  // Must match the unit name given in ArmArgv: with prefix "game" and id 7, arming names the unit
  // game-7 and this stops game-7.timer.
  return {"systemctl", "--user", "stop", unitPrefix_ + "-" + std::to_string(id) + ".timer"};
}

void SystemdReminderTimer::Reap() {
  // waitpid gives 0 only while the child still runs. Its pid (just collected) and -1 (nothing to
  // wait for) both drop the entry, and WNOHANG keeps this from blocking.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SystemdReminderTimer::Spawn(const std::vector<std::string>& args, bool waitForExit) {
  Reap();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // posix_spawnp wants mutable char pointers. They point into these strings, so `copy` must stay
  // unchanged until the call returns.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // The posix_spawn functions return the error number instead of setting errno, so `rc` goes to
    // strerror.
    Debug::LogWarning(std::string("could not start ") + argv[0] + ": " + std::strerror(rc));
    return false;
  }
  if (waitForExit) {
    // systemd-run answers in well under a second; a timer it did not make must not count as
    // armed, or the reminder would be taken as shown while the game was closed.
    for (int i = 0; i < 200; ++i) {
      int status = 0;
      const pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
        Debug::LogWarning(std::string(argv[0]) +
                          " failed; the reminder shows only while the "
                          "game runs");
        return false;
      }
      if (done < 0) return false;
      // 10 ms a round for 200 rounds makes the 2 s limit.
      usleep(10000);
    }
    Debug::LogWarning(std::string(argv[0]) + " did not answer in 2 s");
  }
  // Reached without waiting or after the time limit. The child may still be running, so its pid is
  // kept for Reap; otherwise it would stay a zombie after exiting.
  children_.push_back(pid);
  return !waitForExit;
}

bool SystemdReminderTimer::Arm(int id, std::chrono::system_clock::time_point fireTime,
                               const std::string& title, const std::string& text) {
  if (!Available()) return false;
  return Spawn(ArmArgv(id, fireTime, title, text), /*waitForExit=*/true);
}

void SystemdReminderTimer::Disarm(int id) {
  if (Available()) Spawn(DisarmArgv(id), /*waitForExit=*/false);
}

}  // namespace engine
