/*
 * Runs the promo server as a child process for the lifetime of one object. The constructor forks,
 * reads the first line of the child's output through a pipe to learn its address, and so returns
 * only once the server listens or has failed. Requests come back through a log file in the served
 * folder, which is read afresh on each call.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef PROMO_SERVER
#define PROMO_SERVER "promo_server"
#endif

// tools/promo_server started on a free port, serving `folder` (answer.json, creatives/), with
// its switches (--delay, --status, --broken, --flood) as extra arguments; every request it
// saw is in requests().
class PromoServerProcess {
 public:
  explicit PromoServerProcess(const std::filesystem::path& folder,
                              std::vector<std::string> extra = {})
      : log_(folder / "requests.log") {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      // Port 0 lets the system choose a free port, which is why the address has to be read back
      // from the output.
      std::vector<std::string> args = {PROMO_SERVER,    "--port", "0",          "--folder",
                                       folder.string(), "--log",  log_.string()};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      // The pointers refer into the strings of `args`, which must not change from here until
      // execv.
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(PROMO_SERVER, argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and stream buffers inherited
      // from the test process.
      _exit(127);
    }
    // With the parent's write end open, the read loop would never see end of file if the child
    // died silently.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::string prefix = "listening on ";
    if (line.rfind(prefix, 0) == 0) base_ = line.substr(prefix.size());
  }
  ~PromoServerProcess() { Stop(); }
  PromoServerProcess(const PromoServerProcess&) = delete;
  PromoServerProcess& operator=(const PromoServerProcess&) = delete;

  void Stop() {
    // Makes a second call harmless, such as the destructor after an explicit Stop; kill with -1
    // would signal every process it may.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  // "http://127.0.0.1:PORT"; empty when the server did not start.
  const std::string& base() const { return base_; }
  void ClearRequests() { std::ofstream(log_, std::ios::trunc); }
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  pid_t pid_ = -1;
  std::filesystem::path log_;
  std::string base_;
};
