/*
 * Checks an address, then hands it to an external program running as a child process. OpenURL
 * first collects children that have ended, then refuses what IsOpenable rejects, then spawns and
 * stores the new pid in children_. A true result means the program started, not that a page
 * opened.
 */
#include "platform/services/DesktopUrlOpener.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

bool DesktopUrlOpener::IsOpenable(std::string_view url) {
  size_t schemeLength;
  if (StartsWithNoCase(url, "http://"))
    schemeLength = 7;
  else if (StartsWithNoCase(url, "https://"))
    schemeLength = 8;
  else
    return false;
  if (url.size() == schemeLength || url[schemeLength] == '/') return false;  // no host
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

void DesktopUrlOpener::Reap() {
  // WNOHANG makes waitpid return 0 while the child still runs, which keeps its pid; a collected
  // child or an error drops it.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool DesktopUrlOpener::OpenURL(const std::string& url) {
  Reap();
  if (!IsOpenable(url)) {
    Debug::LogWarning("OpenURL refused \"" + url + "\": only http and https addresses open");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string arg0 = program_;
  std::string arg1 = url;
  // argv needs writable char pointers, hence the copies, which must outlive the spawn call.
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    Debug::LogWarning("OpenURL could not start " + program_ + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

}  // namespace engine
