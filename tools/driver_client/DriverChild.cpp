/*
 * Starts a child process with its stdin and stdout on pipes and talks to it in lines: Cmd builds a
 * JSON object, Send writes it as one line and blocks until one answer line is back. Bytes that
 * arrive past that line stay in buffer_ for the next Send. Kill and Wait both reap the child and
 * reset pid_, so whichever runs first leaves the other nothing to do.
 */
#include "tools/driver_client/DriverChild.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

DriverChild::DriverChild(const std::string& binary, const std::vector<std::string>& args) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    close(toChild[1]);
    close(fromChild[0]);
    std::vector<std::string> argv = {binary, "--headless", "--driver"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(binary.c_str(), cargv.data());
    _exit(127);
  }
  close(toChild[0]);
  // While the parent held this write end, read() in Send would never see end of file after the
  // child exits.
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  // Writing to a child that has exited then fails in write(), and Send returns null, instead of
  // the signal ending this process.
  std::signal(SIGPIPE, SIG_IGN);
}

DriverChild::~DriverChild() {
  if (pid_ > 0) Kill();
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
}

DriverChild::Json DriverChild::Send(const std::string& line) {
  if (in_ < 0) return nullptr;
  std::string message = line + "\n";
  if (write(in_, message.data(), message.size()) != static_cast<ssize_t>(message.size()))
    return nullptr;
  for (;;) {
    size_t nl = buffer_.find('\n');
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

DriverChild::Json DriverChild::Cmd(const std::string& cmd, Json fields) {
  Json line = Json::object();
  line["cmd"] = cmd;
  for (auto& [k, v] : fields.items()) line[k] = v;
  return Send(line.dump());
}

void DriverChild::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

int DriverChild::Wait() {
  if (pid_ <= 0) return -1;
  if (in_ >= 0) close(in_);
  // Keeps the destructor from closing the descriptor twice and makes a later Send return null.
  in_ = -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}
