#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameHost;
class JsonText;

// A command that cannot be carried out; the answer is {"ok":false,"error":what()} and the
// handler must not have changed anything before throwing.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The automation driver: one JSON command per line in, one JSON answer per line out.
class Driver {
 public:
  using Json = nlohmann::ordered_json;
  // Returns the fields to add to {"ok":true}; throws DriverError on failure.
  using Handler = std::function<Json(const Json& request)>;

  // Longer lines are read through and refused.
  static constexpr size_t kMaxLineBytes = 1 << 20;

  explicit Driver(GameHost& host);

  void AddCommand(const std::string& name, Handler handler);
  // Adds the game's fields to every `state` snapshot. `names` lists every field the
  // contributor may add: a snapshot asked for other fields only then skips it (left empty,
  // it always runs).
  void AddStateContributor(std::function<void(Json& state)> contributor,
                           std::vector<std::string> names = {});
  // Adds fields written straight as JSON text (`out.Key(...).Value(...)`), after the
  // contributors' ones: for the large parts of a snapshot, which as a Json tree would cost
  // more to build and free than the rest of the answer. `names` as for a contributor.
  void AddStateWriter(std::function<void(JsonText& out)> writer,
                      std::vector<std::string> names = {});

  // Answers one line (never throws).
  std::string Handle(const std::string& line);
  // Reads lines from the file descriptor `in` until `quit` or the end of input, writing each
  // answer to `out` in one piece; returns the process exit code.
  int Run(int in, int out);
  bool quitRequested() const { return quit_; }

  // Helpers for handlers: required fields with clear errors.
  static double NumberField(const Json& request, const char* name);
  static std::string StringField(const Json& request, const char* name);

 private:
  void AddEngineCommands();
  // The answer to `state`: every field, or only those named in `fields` (and "ok").
  // `withOk`: the `state` command's own answer; without it, the snapshot a `step` carries.
  std::string StateAnswer(const std::vector<std::string>* fields, bool withOk);

  GameHost& host_;
  std::map<std::string, Handler> commands_;
  template <class Fn>
  struct Part {
    Fn fn;
    std::vector<std::string> names;  // empty: not known, always run
  };
  std::vector<Part<std::function<void(Json&)>>> contributors_;
  std::vector<Part<std::function<void(JsonText&)>>> writers_;
  bool quit_ = false;
  size_t lastStateBytes_ = 0;  // the last whole snapshot's length, to reserve the next one
  bool pressCovered_ = false;  // the pointer went down on an ad: the press is the ad's
};
