/*
 * Starts the game as a child process and talks to it over two pipes, one line out and one line
 * back. The sending methods all end in SendText, which writes the command and waits until a full
 * answer line is in the buffer; the others build commands or parse answers. Closing the input pipe
 * is the signal to quit, used by both Wait and the destructor. A dead child shows up as an empty
 * answer, or null once parsed.
 */
#include "DriverProcess.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef QUORRA_BINARY
#define QUORRA_BINARY "quorra"
#endif

DriverProcess::DriverProcess(std::vector<std::string> args, std::string dataDir, bool window,
                             bool machineAudio, bool realDisplay)
    : dataDir_(std::move(dataDir)) {
  if (dataDir_.empty()) {
    // mkdtemp writes the chosen name over the X's, so it needs a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorra-test-XXXXXX").string();
    dataDir_ = mkdtemp(tmpl.data());
    ownsDataDir_ = true;
  }
  int toChild[2], fromChild[2];
  // On this return the descriptors and pid stay -1: sends answer empty and the destructor has
  // nothing to close or wait for.
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    // The child must not keep the write end of its own input, or it would never see end of input
    // when the parent closes its end.
    close(toChild[1]);
    close(fromChild[0]);
    std::vector<std::string> argv = {QUORRA_BINARY, "--headless", "--driver", "--data-dir",
                                     dataDir_};
    if (window) {
      // Index 1 is --headless. The variables below are set after the fork, so they reach the game
      // but not the test process.
      argv.erase(argv.begin() + 1);
      if (!realDisplay) setenv("SDL_VIDEODRIVER", "dummy", 1);
      if (!machineAudio) setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers lead into the strings of `argv`, which must not change from here on.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(QUORRA_BINARY, cargv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from the
    // parent; Wait then returns 127.
    _exit(127);
  }
  // With the parent's copy of the output's write end closed, read returns 0 once the child is
  // gone.
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  // Writing to a dead child would otherwise kill the test process; now write fails and SendText
  // returns empty. This holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
  // Closed before waiting: end of input is what asks the game to quit. The loop below allows it
  // about two seconds, 200 naps of 10 ms.
  if (in_ >= 0) close(in_);
  if (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      // Give it a moment to quit on end of input before forcing it.
      for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
      if (kill(pid_, 0) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
  }
  if (out_ >= 0) close(out_);
  if (ownsDataDir_) {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

namespace {
// A game answers a command within microseconds; sleeping in read and being woken costs tens
// of them, so the wait spins this long before it sleeps.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(500);

void WaitReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
  do {
    // Nonzero also covers a hangup or an error, so the read that follows must handle those.
    if (poll(&p, 1, 0) != 0) return;
    sched_yield();  // a process waiting on this CPU goes first
  } while (std::chrono::steady_clock::now() < until);
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}
}  // namespace

std::string DriverProcess::SendText(const std::string& line) {
  std::string msg = line + "\n";
  if (write(in_, msg.data(), msg.size()) != static_cast<ssize_t>(msg.size())) return {};
  size_t searched = 0;
  while (true) {
    auto nl = buffer_.find('\n', searched);
    if (nl != std::string::npos) {
      std::string answer = buffer_.substr(0, nl);
      // Text past the newline stays buffered for the next call.
      buffer_.erase(0, nl + 1);
      return answer;
    }
    // The next search starts at the new bytes, so a long answer arriving in chunks is not searched
    // again from its start.
    searched = buffer_.size();
    WaitReadable(out_);
    char chunk[65536];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

DriverProcess::Json DriverProcess::Send(const std::string& line) {
  std::string answer = SendText(line);
  if (answer.empty()) return nullptr;
  // Without exceptions, text that is not JSON gives a discarded value, not null.
  return Json::parse(answer, nullptr, false);
}

DriverProcess::Json DriverProcess::StepState(double seconds) {
  Json answer = Send(Json{{"cmd", "step"}, {"seconds", seconds}, {"state", true}});
  if (!answer.is_object() || answer["ok"] != true) return nullptr;
  return answer["state"];
}

std::string DriverProcess::StepStateLine(double seconds, const std::vector<std::string>& fields) {
  // No names gives "state":true, the whole state; {"gold"} gives "state":["gold"].
  Json state = fields.empty() ? Json(true) : Json(fields);
  return Json{{"cmd", "step"}, {"seconds", seconds}, {"state", state}}.dump();
}

DriverProcess::Json DriverProcess::Cmd(const std::string& cmd, Json fields) {
  Json c = {{"cmd", cmd}};
  // Copied after "cmd", so a field of that name would replace the command.
  for (auto& [k, v] : fields.items()) c[k] = v;
  return Send(c);
}

int DriverProcess::Wait() {
  if (in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  // Cleared, like in_ above, so the destructor does not wait for, signal or close what is already
  // gone.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
