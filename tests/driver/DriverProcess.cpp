#include "DriverProcess.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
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
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorra-test-XXXXXX").string();
    dataDir_ = mkdtemp(tmpl.data());
    ownsDataDir_ = true;
  }
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    close(toChild[1]);
    close(fromChild[0]);
    std::vector<std::string> argv = {QUORRA_BINARY, "--headless", "--driver", "--data-dir",
                                     dataDir_};
    if (window) {
      argv.erase(argv.begin() + 1);
      if (!realDisplay) setenv("SDL_VIDEODRIVER", "dummy", 1);
      if (!machineAudio) setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(QUORRA_BINARY, cargv.data());
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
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
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

DriverProcess::Json DriverProcess::Send(const std::string& line) {
  std::string msg = line + "\n";
  if (write(in_, msg.data(), msg.size()) != static_cast<ssize_t>(msg.size())) return nullptr;
  while (true) {
    auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string answer = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return Json::parse(answer, nullptr, false);
    }
    char chunk[65536];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return nullptr;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

DriverProcess::Json DriverProcess::Cmd(const std::string& cmd, Json fields) {
  Json c = {{"cmd", cmd}};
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
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
