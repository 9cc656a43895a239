#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DriverAnswer.h"

// The game binary started with --headless --driver, spoken to over pipes as outside tools do.
class DriverProcess {
 public:
  using Json = nlohmann::ordered_json;

  // Extra arguments are appended after --headless --driver; a fresh data folder is made
  // unless one is given. `window`: no --headless, on SDL's dummy video driver (or with
  // `realDisplay` on the X display of $DISPLAY), and its dummy audio driver unless
  // `machineAudio` (the machine's own devices, as a player starts it).
  explicit DriverProcess(std::vector<std::string> args = {}, std::string dataDir = "",
                         bool window = false, bool machineAudio = false, bool realDisplay = false);
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // Sends one line and returns the parsed answer (a null Json if the process died).
  Json Send(const std::string& line);
  // The answer's text alone (empty if the process died), for a caller that parses it lazily.
  std::string SendText(const std::string& line);
  // Steps `seconds` and returns the whole `state` after it, in one round trip (a null Json if
  // the step was refused or the process died).
  Json StepState(double seconds);
  Json Send(const Json& command) { return Send(command.dump()); }
  Json Cmd(const std::string& cmd, Json fields = Json::object());
  // Waits for the process to end; returns its exit status.
  int Wait();
  // A `step` that answers with the named `state` fields after it (all of them if none).
  static std::string StepStateLine(double seconds, const std::vector<std::string>& fields);
  const std::string& dataDir() const { return dataDir_; }

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
};
