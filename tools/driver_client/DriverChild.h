#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The game started with --headless --driver, spoken to over pipes, for the developer tools
// that drive it from outside (the crash loop, the soak bot).
class DriverChild {
 public:
  using Json = nlohmann::ordered_json;

  DriverChild(const std::string& binary, const std::vector<std::string>& args);
  ~DriverChild();
  DriverChild(const DriverChild&) = delete;
  DriverChild& operator=(const DriverChild&) = delete;

  int pid() const { return pid_; }
  // Sends one line and reads its answer; a null Json once the game has gone.
  Json Send(const std::string& line);
  Json Cmd(const std::string& cmd, Json fields = Json::object());
  // Kills it (SIGKILL) and reaps it.
  void Kill();
  // Closes its input and waits; the exit status as waitpid gives it.
  int Wait();

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
};
